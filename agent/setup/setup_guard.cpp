/*
 * Guards for setup changes. One refuses them with a message while a recording runs. The other
 * checks numeric controls against their own minimum and maximum, and stops at the first value
 * outside them with a message naming its label and limits, then focuses that control.
 */
#include "agent/setup/setup_guard.h"

#include <cmath>
#include <string>

#include "agent/recording/run_state.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/popup.h"

namespace agent {
namespace {

std::string numberText(double v) {
    // Whole numbers print without decimals (5.0 gives "5"). Others print with %f and lose trailing
    // zeros (0.25 gives "0.250000", which becomes "0.25").
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return fmt::Fmt("%i", static_cast<long long>(v));
    std::string text = fmt::Fmt("%f", v);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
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
        // A control whose value cannot be read is skipped rather than refused.
        if (ui::GetCtrlVal(panel, control, value) < 0) continue;
        ui::GetCtrlAttribute(panel, control, ui::ATTR_MIN_VALUE, min);
        ui::GetCtrlAttribute(panel, control, ui::ATTR_MAX_VALUE, max);
        if (value >= min && value <= max) continue;
        std::string label;
        ui::GetCtrlAttribute(panel, control, ui::ATTR_LABEL_TEXT, label);
        ui::MessagePopup("Error", fmt::Fmt("%s must lie between %s and %s", label, numberText(min), numberText(max)));
        ui::SetActiveCtrl(panel, control);
        return false;
    }
    return true;
}

}  // namespace agent
