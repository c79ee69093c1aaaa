// RangesPanel: per channel the voltage and current range, the scales, the
// external-sensor switch and the clamp.
#include "agent/panels/setup_panels.h"
#include "agent/params/range_lists.h"
#include "agent/resources/control_builders.h"
#include "agent/resources/setup_resources.h"
#include "platform/fmt/fmt.h"

namespace agent {
namespace {

// Turns the float-valued RingItems into double ring items through res::floatItem, keeping their
// order.
std::vector<ui::ItemResource> itemsOf(const std::vector<RingItem>& items) {
    std::vector<ui::ItemResource> out;
    for (const RingItem& item : items) out.push_back(res::floatItem(item.label, item.value));
    return out;
}

}  // namespace

ui::PanelResource rangesPanelResource() {
    using namespace ranges;
    ui::PanelResource p;
    p.id = kRangesPanelId;
    p.title = "Ranges";
    // Four channel columns side by side, 210 apart: left is 10, 220, 430 and 640 for channels 1 to
    // 4.
    for (int ch = 0; ch < 4; ++ch) {
        // Wide enough for a clamp's name as makers give them ("AmpFlex A193 6500 A").
        const int left = 10 + 210 * ch;
        // n is the channel's 1-based number. It appears in the labels and in the callback names,
        // such as cbExt1 and cbClamp1.
        const std::string n = fmt::Fmt("%i", ch + 1);
        p.controls.push_back(res::ring(kVoltageRange[ch], "U" + n + " range", ui::DataType::Double,
                                       itemsOf(voltageRangeItems(1)), {10, left, 20, 200}));
        p.controls.push_back(res::ring(kCurrentRange[ch], "I" + n + " range", ui::DataType::Double,
                                       itemsOf(defaultCurrentRangeItems()), {40, left, 20, 200}));
        // The voltage and current scales both default to 1.0, within 1e-6 to 1e6.
        p.controls.push_back(res::real(kVoltageScale[ch], "U" + n + " scale", 1.0, 1e-6, 1e6, {70, left, 20, 200}));
        p.controls.push_back(res::real(kCurrentScale[ch], "I" + n + " scale", 1.0, 1e-6, 1e6, {100, left, 20, 200}));
        p.controls.push_back(res::binarySwitch(kExternalSensor[ch], "Clamp " + n, 0, "cbExt" + n, {130, left, 20, 60}));
        // The clamp ring starts with no items and dimmed. Its switch above starts off.
        ui::ControlResource clamp =
            res::ring(kClamp[ch], "Clamp " + n + " / A", ui::DataType::Double, {}, {160, left, 20, 200});
        clamp.callback = "cbClamp" + n;
        clamp.dimmed = true;
        p.controls.push_back(clamp);
    }
    // Spans all four columns (830 wide), starts hidden, and its initial text is kNoClampTableNote.
    ui::ControlResource note = res::control(kClampNote, ui::CtrlKind::TextMessage, "", {190, 10, 20, 830});
    note.initial = std::string(kNoClampTableNote);
    note.visible = false;
    p.controls.push_back(note);
    p.controls.push_back(res::button(kOk, "OK", "cbRangeOK", {220, 10, 24, 80}));
    // A hidden button with no label and no callback, between OK and Cancel.
    ui::ControlResource refresh = res::button(kRefresh, "", "", {220, 100, 24, 80});
    refresh.visible = false;
    p.controls.push_back(refresh);
    p.controls.push_back(res::button(kCancel, "Cancel", "cbRangeCancel", {220, 190, 24, 80}));
    p.closeControl = kCancel;
    p.acceptControl = kOk;
    return p;
}

}  // namespace agent
