/*
 * Builds the ui::ControlResource values that fill the setup panels' control tables. control sets
 * the four fields every control has: number, kind, label and rect. Each other builder starts from
 * it and adds only what its kind uses: value type and range for numerics, maxLength for strings, a
 * callback for buttons and switches, and items for rings and checklists. The value is returned, so
 * a caller can still set callback, visible or dimmed before pushing it into a panel.
 */
#pragma once
// Short builders for the control tables of the setup panels.
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/resources.h"

namespace agent::res {

inline ui::ControlResource control(int number, ui::CtrlKind kind, std::string label, ui::Rect rect) {
    ui::ControlResource c;
    c.number = number;
    c.kind = kind;
    c.label = std::move(label);
    c.rect = rect;
    return c;
}

// The value type is Int, but min and max are doubles, so limits such as -1e9 and 1e9 can be passed
// directly.
inline ui::ControlResource integer(int number, std::string label, int initial, double min, double max, ui::Rect rect) {
    ui::ControlResource c = control(number, ui::CtrlKind::Numeric, std::move(label), rect);
    c.type = ui::DataType::Int;
    c.initial = initial;
    c.min = min;
    c.max = max;
    return c;
}

// decimals: the digits shown after the point, -1 for as many as the value needs.
inline ui::ControlResource real(int number, std::string label, double initial, double min, double max, ui::Rect rect,
                                int decimals = -1) {
    ui::ControlResource c = control(number, ui::CtrlKind::Numeric, std::move(label), rect);
    c.type = ui::DataType::Double;
    c.precision = decimals;
    c.initial = initial;
    c.min = min;
    c.max = max;
    return c;
}

// The text starts empty, and maxLength caps how many characters it takes.
inline ui::ControlResource text(int number, std::string label, int maxLength, ui::Rect rect) {
    ui::ControlResource c = control(number, ui::CtrlKind::String, std::move(label), rect);
    c.type = ui::DataType::String;
    c.initial = std::string();
    c.maxLength = maxLength;
    return c;
}

inline ui::ControlResource button(int number, std::string label, std::string callback, ui::Rect rect) {
    ui::ControlResource c = control(number, ui::CtrlKind::CommandButton, std::move(label), rect);
    c.callback = std::move(callback);
    return c;
}

// initial is the switch's starting state, 0 or 1 as the callers pass it.
inline ui::ControlResource binarySwitch(int number, std::string label, int initial, std::string callback,
                                        ui::Rect rect) {
    ui::ControlResource c = control(number, ui::CtrlKind::BinarySwitch, std::move(label), rect);
    c.initial = initial;
    c.callback = std::move(callback);
    return c;
}

inline ui::ControlResource ring(int number, std::string label, ui::DataType type, std::vector<ui::ItemResource> items,
                                ui::Rect rect) {
    ui::ControlResource c = control(number, ui::CtrlKind::Ring, std::move(label), rect);
    c.type = type;
    c.items = std::move(items);
    return c;
}

inline ui::ControlResource checklist(int number, std::string label, std::vector<std::string> labels, ui::Rect rect) {
    ui::ControlResource c = control(number, ui::CtrlKind::Checklist, std::move(label), rect);
    // Each item's value is its position in labels, so {"Voltages", "Currents"} gives the values 0
    // and 1.
    for (size_t i = 0; i < labels.size(); ++i) c.items.push_back({labels[i], static_cast<int>(i)});
    return c;
}

// A float value as a ring item carries it (see fillRing).
inline ui::ItemResource floatItem(std::string label, float value) {
    // The float is widened to double, so the item holds the float's exact value: 0.1f is stored as
    // 0.100000001490116..., not as the double 0.1.
    return {std::move(label), static_cast<double>(value)};
}

}  // namespace agent::res
