// The analysis-kind ring and the single-event switch: which event files the
// analysis panel lists and which options it shows.
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "viewer/events/event_list_panel.h"
#include "viewer/launcher/launcher_callbacks.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

// Sets the switch's value and its dimming together. A kind without a single-event choice therefore
// shows the switch off and unusable.
void setSwitch(int panel, int value, int dimmed) {
    ui::SetCtrlVal(panel, analysispanel::kSingleEvent, value);
    ui::SetCtrlAttribute(panel, analysispanel::kSingleEvent, ui::ATTR_DIMMED, dimmed);
}

void showEventList(int panel, int visible) {
    ui::SetCtrlAttribute(panel, analysispanel::kEventFiles, ui::ATTR_VISIBLE, visible);
}

void listEventFiles(int panel, int mode) {
    SetTimeValues(panel, analysispanel::kEventFiles, viewerState().project.projectPath, mode);
}

}  // namespace

int cbTask(int panel, int control, int event, void*, int, int) {
    // A double click on the ring acts as pressing Start: the Start button's commit callback runs
    // with the kind now chosen.
    if (event == ui::EVENT_LEFT_DOUBLE_CLICK) {
        int result = 0;
        ui::CallCtrlCallback(panel, analysispanel::kStart, ui::EVENT_COMMIT, 0, 0, &result);
        return 0;
    }
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    AnalysisState& a = viewerState().analysis;
    int k = 0;
    ui::GetCtrlVal(panel, control, k);
    // signallingEvents is set before any list is refilled, because SetTimeValues chooses the files
    // by it and by eventFileKind.
    a.signallingEvents = k == AnalysisSignalling ? 1 : 0;
    if (k == AnalysisSignalling) {
        setSwitch(panel, 0, 1);
        showEventList(panel, 1);
    }
    // Signalling passes through both the branch above and the else below. The branch above turns
    // the switch off, dims it and shows the list. The else sets eventFileKind 1 and lists the
    // files with mode 1. Every kind except waveform events, signalling, EN50160 and inputs undims
    // the switch and shows and fills the list only while the switch is on.
    if (k == AnalysisWaveformEvents) {
        a.eventFileKind = 0;
        a.dataKind = -1;
        setSwitch(panel, 0, 1);
        showEventList(panel, 1);
        listEventFiles(panel, -1);
    } else {
        a.eventFileKind = 1;
        a.dataKind = 1;
        if (k == AnalysisSignalling) {
            listEventFiles(panel, 1);
        } else if (k == AnalysisEN50160 || k == AnalysisInputs) {
            showEventList(panel, 0);
            setSwitch(panel, 0, 1);
        } else {
            ui::SetCtrlAttribute(panel, analysispanel::kSingleEvent, ui::ATTR_DIMMED, 0);
            int single = 0;
            ui::GetCtrlVal(panel, analysispanel::kSingleEvent, single);
            showEventList(panel, single);
            if (single) listEventFiles(panel, 1);
        }
    }
    // The dips kind shows the reference voltage, threshold and full-period controls and hides the
    // resolution. Every other kind does the reverse.
    const int dips = k == AnalysisDips ? 1 : 0;
    for (int c : {analysispanel::kReferenceVoltage, analysispanel::kDipThreshold, analysispanel::kFullPeriod})
        ui::SetCtrlAttribute(panel, c, ui::ATTR_VISIBLE, dips);
    ui::SetCtrlAttribute(panel, analysispanel::kResolution, ui::ATTR_VISIBLE, 1 - dips);
    return 0;
}

int cbEvents(int panel, int control, int event, void*, int, int) {
    if (event != ui::EVENT_VAL_CHANGED) return 0;
    int kind = 0, v = 0;
    ui::GetCtrlVal(panel, analysispanel::kAnalysisKind, kind);
    // For the custom kind the switch changes nothing: eventFileKind, dataKind and the list stay as
    // they are.
    if (kind == AnalysisCustom) return 0;
    ui::GetCtrlVal(panel, control, v);
    AnalysisState& a = viewerState().analysis;
    a.eventFileKind = v;
    showEventList(panel, v);
    // Turning the switch off only hides the list; dataKind keeps its last value.
    if (v == 1) {
        a.dataKind = 1;
        listEventFiles(panel, 1);
    }
    return 0;
}

}  // namespace viewer
