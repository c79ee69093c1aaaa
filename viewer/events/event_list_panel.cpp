/*
 * Fills event lists from the project's event files and loads a chosen waveform event into the
 * shared recordList. SetTimeValues builds an EventListInput from the viewer state's analysis flags
 * and trigger tables and copies its rows into a list control. loadEventMod first discards the
 * previous recordList and plot items. It then reads the file whose number the analysis panel's
 * event list holds and moves that file's records and header values into the state.
 */
#include "viewer/events/event_list_panel.h"

#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/list/list.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "platform/ui/popup.h"
#include "shared/project_files.h"
#include "viewer/events/event_list.h"
#include "viewer/events/waveform_records.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

EventListInput listInputOf(const ViewerState& s, const std::string& headerPath, int mode) {
    EventListInput in;
    in.headerPath = headerPath;
    in.mode = mode;
    in.eventFileKind = s.analysis.eventFileKind;
    in.signallingEvents = s.analysis.signallingEvents;
    in.samplingTriggers = s.project.samplingTriggers;
    in.rmsTriggers = s.project.rmsTriggers;
    in.samplingInputMask = s.project.samplingInputMask;
    return in;
}

// The plot items named by what the project records, not by the file.
void namePlotItems(int panel, int waveformChannels) {
    static const char* const kVoltages[3] = {"U1 / V", "U2 / V", "U3 / V"};
    static const char* const kCurrents[3] = {"I1 / A", "I2 / A", "I3 / A"};
    int value = 0;
    // value keeps counting across both groups, so with three channels the voltages get 0-2 and the
    // currents 3-5; any waveformChannels other than 1, 2 or 3 adds no items.
    const auto add = [&](const char* const(&labels)[3]) {
        for (const char* label : labels) ui::InsertListItem(panel, mainpanel::kPlotItems, -1, label, value++);
    };
    if (waveformChannels == 1 || waveformChannels == 3) add(kVoltages);
    if (waveformChannels == 2 || waveformChannels == 3) add(kCurrents);
}

}  // namespace

void SetTimeValues(int panel, int control, const std::string& headerPath, int mode) {
    int count = 0;
    ui::GetNumListItems(panel, control, count);
    // Rows are appended at the end, so the list order follows the file numbers.
    if (count > 0) ui::ClearListCtrl(panel, control);
    for (const EventRow& row : listEventRows(listInputOf(viewerState(), headerPath, mode)))
        ui::InsertListItem(panel, control, -1, row.label, row.number);
}

void loadEventMod(const std::string& headerPath, int) {
    ViewerState& s = viewerState();
    const ViewerPanels& p = viewerPanels();
    // The old records and plot items go before the choice is read, so a failed read or a bad file
    // leaves recordList absent rather than stale.
    lst::ListDispose(s.analysis.recordList);
    ui::ClearListCtrl(p.mainPanel, mainpanel::kPlotItems);
    int number = 0;
    if (ui::GetCtrlVal(p.analysisPanel, analysispanel::kEventFiles, number) != 0) return;

    const std::string file = kd::numberedFile(fileio::headerBaseName(headerPath), number, kd::kWaveformEventExt);
    WaveformLoad load = readWaveformEvent(file);
    if (load.status != WaveformStatus::Loaded) {
        const char* what = load.status == WaveformStatus::Missing ? "is missing" : "is damaged";
        ui::MessagePopup("Waveform events", fmt::Fmt("The event file %s %s.", file, what));
        return;
    }
    s.project.samplingFrequency = load.header.samplingFrequency;
    s.plotItems.plotItemCount = load.header.channelCount;
    // recordList takes the loaded list by move; the header values set around it describe these
    // records.
    s.analysis.recordList = std::move(load.records);
    s.plotItems.pointFrequency = 1;
    namePlotItems(p.mainPanel, s.project.waveformChannels);
}

}  // namespace viewer
