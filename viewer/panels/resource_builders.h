#pragma once
// Short forms for the control entries of the viewer's resource tables.
#include <string>
#include <vector>

#include "platform/ui/resources.h"

namespace viewer::res {

inline ui::Rect at(int top, int left, int height, int width) { return ui::Rect{top, left, height, width}; }

inline ui::ControlResource control(int number, ui::CtrlKind kind, std::string label, std::string callback,
                                   ui::Rect rect) {
    ui::ControlResource c;
    c.number = number;
    c.kind = kind;
    c.label = std::move(label);
    c.callback = std::move(callback);
    c.rect = rect;
    return c;
}

inline ui::ControlResource command(int n, std::string label, std::string cb, ui::Rect r) {
    return control(n, ui::CtrlKind::CommandButton, std::move(label), std::move(cb), r);
}
inline ui::ControlResource text(int n, std::string label, ui::Rect r) {
    return control(n, ui::CtrlKind::TextMessage, std::move(label), {}, r);
}
inline ui::ControlResource string(int n, std::string label, ui::Rect r, int maxLength = 0) {
    ui::ControlResource c = control(n, ui::CtrlKind::String, std::move(label), {}, r);
    c.maxLength = maxLength;
    return c;
}
inline ui::ControlResource textBox(int n, std::string label, std::string cb, ui::Rect r) {
    return control(n, ui::CtrlKind::TextBox, std::move(label), std::move(cb), r);
}
inline ui::ControlResource toggle(int n, std::string label, std::string cb, ui::Rect r) {
    return control(n, ui::CtrlKind::Toggle, std::move(label), std::move(cb), r);
}
inline ui::ControlResource binarySwitch(int n, std::string label, std::string cb, ui::Rect r) {
    return control(n, ui::CtrlKind::BinarySwitch, std::move(label), std::move(cb), r);
}
inline ui::ControlResource led(int n, std::string label, ui::Rect r) {
    return control(n, ui::CtrlKind::Led, std::move(label), {}, r);
}
inline ui::ControlResource picture(int n, std::string label, ui::Rect r) {
    return control(n, ui::CtrlKind::Picture, std::move(label), {}, r);
}
inline ui::ControlResource ring(int n, std::string label, std::string cb, ui::Rect r,
                                std::vector<ui::ItemResource> items = {}) {
    ui::ControlResource c = control(n, ui::CtrlKind::Ring, std::move(label), std::move(cb), r);
    c.items = std::move(items);
    return c;
}
inline ui::ControlResource listBox(int n, std::string label, std::string cb, ui::Rect r,
                                   std::vector<ui::ItemResource> items = {}) {
    ui::ControlResource c = control(n, ui::CtrlKind::ListBox, std::move(label), std::move(cb), r);
    c.items = std::move(items);
    return c;
}
inline ui::ControlResource checklist(int n, std::string label, std::string cb, ui::Rect r,
                                     std::vector<ui::ItemResource> items = {}) {
    ui::ControlResource c = control(n, ui::CtrlKind::Checklist, std::move(label), std::move(cb), r);
    c.items = std::move(items);
    return c;
}
inline ui::ControlResource numeric(int n, std::string label, std::string cb, ui::Rect r, ui::DataType type,
                                   ui::Value initial, double min, double max) {
    ui::ControlResource c = control(n, ui::CtrlKind::Numeric, std::move(label), std::move(cb), r);
    c.type = type;
    c.initial = std::move(initial);
    c.min = min;
    c.max = max;
    return c;
}
inline ui::ControlResource slider(int n, std::string label, std::string cb, ui::Rect r) {
    return control(n, ui::CtrlKind::Slider, std::move(label), std::move(cb), r);
}
inline ui::ControlResource graph(int n, std::string label, std::string cb, ui::Rect r, int cursors = 0) {
    ui::ControlResource c = control(n, ui::CtrlKind::Graph, std::move(label), std::move(cb), r);
    c.cursors = cursors;
    return c;
}
// A graph whose cursors sit on the points of its plots.
inline ui::ControlResource snapping(ui::ControlResource c) {
    c.snapCursors = true;
    return c;
}
inline ui::ControlResource timer(int n, std::string cb, double interval) {
    ui::ControlResource c = control(n, ui::CtrlKind::Timer, {}, std::move(cb), at(0, 0, 0, 0));
    c.interval = interval;
    return c;
}
inline ui::ControlResource hidden(ui::ControlResource c) {
    c.visible = false;
    return c;
}
inline ui::ControlResource dimmed(ui::ControlResource c) {
    c.dimmed = true;
    return c;
}
// A numeric shown with a fixed number of decimals.
inline ui::ControlResource decimals(ui::ControlResource c, int precision) {
    c.precision = precision;
    return c;
}
// A text box of column text.
inline ui::ControlResource fixedWidth(ui::ControlResource c) {
    c.fixedWidth = true;
    return c;
}
// A pass/fail lamp that holds 0 for pass and 1 for fail.
inline ui::ControlResource verdictLamp(ui::ControlResource c) {
    c.onColor = 0xFF0000;
    c.offColor = 0x00FF00;
    return c;
}

inline ui::MenuItemResource item(int id, std::string name, std::string cb) {
    ui::MenuItemResource i;
    i.id = id;
    i.name = std::move(name);
    i.callback = std::move(cb);
    return i;
}
inline ui::MenuItemResource menu(int id, std::string name, std::vector<ui::MenuItemResource> items) {
    ui::MenuItemResource m;
    m.id = id;
    m.name = std::move(name);
    m.items = std::move(items);
    return m;
}

}  // namespace viewer::res
