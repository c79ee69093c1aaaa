#pragma once
// The trigger tables of a recording, built from the two condition lists.
#include <string>
#include <vector>

#include "shared/trigger_condition.h"

namespace agent {

// One line of a condition list: its label and the quantity it carries.
struct ConditionItem {
    std::string label;
    int quantity = 0;
};

std::vector<kd::TriggerCondition> triggerTable(const std::vector<ConditionItem>& lines);

// The lines of a panel's condition list (none for a bad handle).
std::vector<ConditionItem> conditionItems(int panel, int control);

// Sets tr_signals, tr_signals_eff, their counts and the zeroed edge latches
// prev in the run state.
void installTriggerTables(std::vector<kd::TriggerCondition> sampling, std::vector<kd::TriggerCondition> rms);

// Builds tr_signals, tr_signals_eff, their counts and the zeroed edge
// latches prev in the run state from the sheets' condition lists.
void PrepareInternalTrig();

}  // namespace agent
