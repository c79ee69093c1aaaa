#include "agent/state/setup_guard.h"

#include <cmath>
#include <string>

#include "agent/state/run_state.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/popup.h"

namespace agent {
namespace {

std::string numberText(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return fmt::Fmt("%i", static_cast<long long>(v));
    std::string text = fmt::Fmt("%f", v);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

// A value that is a float, as every real number the panels show from the
// parameters is, is compared in float precision: the float nearest a limit
// (0.000001 is stored as 9.99999997e-07) lies within it.
bool withinLimits(double value, double min, double max) {
    if (value >= min && value <= max) return true;
    const auto single = static_cast<float>(value);
    return static_cast<double>(single) == value && single >= static_cast<float>(min) &&
           single <= static_cast<float>(max);
}

}  // namespace

bool refusedWhileRecording() {
    if (!runState().RVTstatus) return false;
    ui::MessagePopup("Error", kSettingsLockedText);
    return true;
}

bool valuesWithinLimits(int panel, std::initializer_list<int> controls) {
    for (int control : controls) {
        double value = 0, min = 0, max = 0;
        if (ui::GetCtrlVal(panel, control, value) < 0) continue;
        ui::GetCtrlAttribute(panel, control, ui::ATTR_MIN_VALUE, min);
        ui::GetCtrlAttribute(panel, control, ui::ATTR_MAX_VALUE, max);
        if (withinLimits(value, min, max)) continue;
        std::string label;
        ui::GetCtrlAttribute(panel, control, ui::ATTR_LABEL_TEXT, label);
        ui::MessagePopup("Error", fmt::Fmt("%s must lie between %s and %s", label, numberText(min), numberText(max)));
        ui::SetActiveCtrl(panel, control);
        return false;
    }
    return true;
}

}  // namespace agent
