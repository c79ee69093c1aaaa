/*
 * Turns the condition lists of the sampling and RMS event sheets into the two trigger tables of
 * the run state. conditionItems reads a list's labels and values, triggerTable parses each line
 * into one condition, and installTriggerTables moves both tables in and resets the edge latches.
 * PrepareInternalTrig chains these for the loaded panels.
 */
#include "agent/conditions/trigger_tables.h"

#include "agent/conditions/condition_line.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/state/run_state.h"
#include "platform/ui/lists.h"

namespace agent {

std::vector<kd::TriggerCondition> triggerTable(const std::vector<ConditionItem>& lines) {
    std::vector<kd::TriggerCondition> table;
    table.reserve(lines.size());
    // One condition per line, in list order, so table index i always matches list line i.
    for (const ConditionItem& line : lines) table.push_back(parseConditionLine(line.label, line.quantity));
    return table;
}

std::vector<ConditionItem> conditionItems(int panel, int control) {
    std::vector<ConditionItem> items;
    int count = 0;
    // When the count cannot be read, no items come back and the resulting table is empty.
    if (ui::GetNumListItems(panel, control, count) < 0) return items;
    for (int i = 0; i < count; ++i) {
        ConditionItem item;
        ui::GetLabelFromIndex(panel, control, i, item.label);
        ui::GetValueFromIndex(panel, control, i, item.quantity);
        items.push_back(std::move(item));
    }
    return items;
}

void installTriggerTables(std::vector<kd::TriggerCondition> sampling, std::vector<kd::TriggerCondition> rms) {
    RunState& run = runState();
    run.tr_signals = std::move(sampling);
    run.tr_signals_eff = std::move(rms);
    // The latches are sized to the sampling table only and zeroed on every install. Example: 3
    // sampling lines and 5 RMS lines give prev three zeros.
    run.prev.assign(run.tr_signals.size(), 0);
}

void PrepareInternalTrig() {
    const AgentPanels& panels = agentPanels();
    installTriggerTables(triggerTable(conditionItems(panels.panelEvSample, sampling::kConditions)),
                         triggerTable(conditionItems(panels.panelEvRMS, rms::kConditions)));
}

}  // namespace agent
