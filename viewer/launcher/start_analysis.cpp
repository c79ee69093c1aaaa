// Start: the main window reset, the window checked, then the kind's
// preparation (or its working file reloaded) and its result view.
#include <string>

#include "platform/fileio/fileio.h"
#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "viewer/dips/dip_detection.h"
#include "viewer/en50160/en_preparation.h"
#include "viewer/events/event_list_panel.h"
#include "viewer/graph/main_window_reset.h"
#include "viewer/graph/time_axis.h"
#include "viewer/launcher/launcher_callbacks.h"
#include "viewer/launcher/overview_cursors.h"
#include "viewer/launcher/plot_items.h"
#include "viewer/launcher/result_panel_times.h"
#include "viewer/launcher/window_checks.h"
#include "viewer/launcher/window_readout.h"
#include "viewer/launcher/working_file_question.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/ui_progress.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/flicker_preparation.h"
#include "viewer/prepare/harmonic_preparation.h"
#include "viewer/prepare/io_preparation.h"
#include "viewer/prepare/precompiled_file.h"
#include "viewer/prepare/report_file.h"
#include "viewer/prepare/signal_preparation.h"
#include "viewer/prepare/stop_messages.h"
#include "viewer/prepare/unbalance_preparation.h"
#include "viewer/quantities/insert_plot_items.h"
#include "viewer/results/dips_panel.h"
#include "viewer/results/en_protocol_panel.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/localized_popup.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

// Every start that stops returns this value, and cbStartAnalysis passes it on, so the Start
// callback returns -1.
constexpr int kStopped = -1;

// Shows the analysis panel again as a localized popup; cbStartAnalysis hid it before the kind's
// start ran.
void reinstallAnalysisPanel() {
    const int panel = viewerPanels().analysisPanel;
    installLocalizedPopup(panel);
}

// Clears the wait cursor that cbStartAnalysis set, because a stop skips the cursor reset at the
// end of that callback.
int stop() {
    ui::SetWaitCursor(0);
    return kStopped;
}

// The working-file question closed with Esc: nothing is prepared or loaded,
// and the analysis panel comes back as after a cancelled preparation.
int cancelStart() {
    reinstallAnalysisPanel();
    return stop();
}

void dimMain(std::initializer_list<int> controls, int dimmed) {
    for (int c : controls) ui::SetCtrlAttribute(viewerPanels().mainPanel, c, ui::ATTR_DIMMED, dimmed);
}

// The name changes only when one is given. An empty string sets an empty name, which is how the
// kinds without a result view clear it.
void setMenuItem(int item, int dimmed, const char* name = nullptr) {
    const int bar = viewerPanels().mainMenuBar;
    if (name) ui::SetMenuBarAttribute(bar, item, ui::ATTR_ITEM_NAME, std::string(name));
    ui::SetMenuBarAttribute(bar, item, ui::ATTR_MENU_DIMMED, dimmed);
}

void dimEventControls(int dimmed) {
    dimMain({mainpanel::kFirstEvent, mainpanel::kBackEvent, mainpanel::kForwardEvent, mainpanel::kLastEvent,
             mainpanel::kEventList},
            dimmed);
}

// Event mode on: the event controls enabled and the analysis panel's event
// list copied to the main panel's, with its current value chosen.
void eventModeOn() {
    const ViewerPanels& p = viewerPanels();
    dimEventControls(0);
    int n = 0;
    ui::GetNumListItems(p.analysisPanel, analysispanel::kEventFiles, n);
    ui::ClearListCtrl(p.mainPanel, mainpanel::kEventList);
    // Each entry is copied with its label and value at the same index. The main list's values
    // therefore match the analysis list's, and the chosen value can be set directly below.
    for (int i = 0; i < n; ++i) {
        std::string label;
        int value = 0;
        ui::GetLabelFromIndex(p.analysisPanel, analysispanel::kEventFiles, i, label);
        ui::GetValueFromIndex(p.analysisPanel, analysispanel::kEventFiles, i, value);
        ui::InsertListItem(p.mainPanel, mainpanel::kEventList, i, label, value);
    }
    int chosen = 0;
    // The selection is copied only when the analysis list's value can be read.
    if (ui::GetCtrlVal(p.analysisPanel, analysispanel::kEventFiles, chosen) == 0)
        ui::SetCtrlVal(p.mainPanel, mainpanel::kEventList, chosen);
}

void eventModeOff() { dimEventControls(1); }

// Returns -1 when the list's value cannot be read; the starts take that as no event file chosen.
int eventListValue() {
    int value = -1;
    if (ui::GetCtrlVal(viewerPanels().analysisPanel, analysispanel::kEventFiles, value) != 0) return -1;
    return value;
}

int eventListRows() {
    int n = 0;
    ui::GetNumListItems(viewerPanels().analysisPanel, analysispanel::kEventFiles, n);
    return n;
}

// The language comes from the settings record that SwitchLanguage updates; any non-zero value
// counts as German.
void labelPlotKinds(int kind) {
    const bool german = viewerState().languageState.viewerSettings.language != 0;
    const char* label =
        kind == AnalysisWaveformEvents ? (german ? "Abtastwerte" : "Waveform") : (german ? "Zeitplot" : "Time plot");
    ui::ReplaceListItemLabel(viewerPanels().mainPanel, mainpanel::kPlotKind, 0, label);
}

// The records of a preparation or reload become the analysis's list; a
// cancel has shown its message and brings the analysis panel back.
template <class Result>
void takeRecords(Result&& result, bool cancelled) {
    // The records are moved out of the result and always replace the analysis's list, even after a
    // cancel, so whatever was read before the cancel is kept.
    viewerState().analysis.recordList = std::move(result.recordList);
    if (cancelled) reinstallAnalysisPanel();
}

// Returns false only for a cancelled reload; the callers here ignore the value.
bool reloadWorkingFile(int kind) {
    UiProgress progress;
    LoadResult loaded = LoadPreCompiledFile(kind, viewerState().project.projectPath, progress);
    const bool cancelled = loaded.status == PrepareStatus::Cancelled;
    takeRecords(loaded, cancelled);
    return !cancelled;
}

int startEN50160() {
    ViewerState& s = viewerState();
    eventModeOff();
    setMenuItem(mainmenu::kResultsTable, 1);
    setMenuItem(mainmenu::kResultView, 1, "");
    const DataSource source = chooseDataSource(AnalysisEN50160, s.project.projectPath);
    // Esc on the working-file question ends the start and brings the analysis panel back.
    if (source == DataSource::Cancel) return cancelStart();
    if (source == DataSource::Reload) {
        // A cancelled reload keeps what it read, and the protocol states the period it covers.
        reloadWorkingFile(AnalysisEN50160);
    } else {
        UiProgress progress;
        ENPrepareResult prepared = PrepareENBuffer(prepareInputOf(s), progress);
        // The result is read here because a negative one must stop before CalculateENFromBuffer.
        // The records are taken in every case.
        const int result = prepared.result();
        takeRecords(prepared, prepared.status == ENPrepareStatus::Cancelled);
        if (result < 0) return result;
    }
    // Runs after every reload, cancelled ones included, and after a preparation whose result is
    // not negative.
    CalculateENFromBuffer();
    return 0;
}

using Preparation = PrepareResult (*)(const PrepareInput&, Progress&);

// Every kind except harmonics and unbalance gets the flicker preparation; startPeriodic calls this
// only for harmonics, unbalance and flicker.
Preparation preparationOf(int kind) {
    switch (kind) {
    case AnalysisHarmonics:
        return PrepareHarmonicBuffer;
    case AnalysisUnbalance:
        return PrepareUnbalanceBuffer;
    default:
        return PrepareFlickerBuffer;
    }
}

void prepareRecords(Preparation preparation, const PrepareInput& input) {
    UiProgress progress;
    PrepareResult prepared = preparation(input, progress);
    takeRecords(prepared, prepared.status == PrepareStatus::Cancelled);
}

// A refused window leaves no result panel behind.
int refusePeriodic(int kind) {
    ViewerPanels& p = viewerPanels();
    if (kind == AnalysisHarmonics || kind == AnalysisUnbalance) {
        // A reference into the panel table, so setting it to 0 records for later starts that the
        // panel is gone.
        int& handle = kind == AnalysisHarmonics ? p.harmonicsPanel : p.vectorPanel;
        if (handle > 0) ui::DiscardPanel(handle);
        handle = 0;
    }
    return stop();
}

// Harmonics, unbalance and flicker.
int startPeriodic(int kind, int single) {
    ViewerState& s = viewerState();
    ViewerPanels& p = viewerPanels();
    setMenuItem(mainmenu::kResultsTable, 0);
    if (kind == AnalysisHarmonics)
        setMenuItem(mainmenu::kResultView, 0, "View spectrum");
    else if (kind == AnalysisUnbalance)
        setMenuItem(mainmenu::kResultView, 0, "View vector diagramm");
    else
        setMenuItem(mainmenu::kResultView, 1, "");
    // Stays -1 for a whole-window analysis. With the switch on it becomes the event list's chosen
    // value.
    int eventNo = -1;
    if (single) {
        eventNo = eventListValue();
        // The switch is on but the project has no event file to choose.
        if (eventNo < 0) return stop();
        eventModeOn();
    } else {
        eventModeOff();
    }
    // Item counts by kind: harmonics 255, unbalance 24, flicker 38.
    allocatePlotItems(s.plotItems, kind == AnalysisHarmonics ? 255 : kind == AnalysisUnbalance ? 24 : 38);
    int resultPanel = 0;
    if (kind == AnalysisHarmonics || kind == AnalysisUnbalance) {
        int& handle = kind == AnalysisHarmonics ? p.harmonicsPanel : p.vectorPanel;
        // The result panel is loaded again on every start. A failed load (negative handle) is
        // stored as 0 and the start stops.
        handle = ui::LoadPanel(0, kViewerResourceFile, kind == AnalysisHarmonics ? kHarmonicsPanelId : kVectorPanelId);
        if (handle < 0) {
            handle = 0;
            return stop();
        }
        ui::LocalizePanel(handle, viewerState().languageState.labelFile());
        resultPanel = handle;
    }
    InsertPlotItems(kind);
    double resolution = 0;
    ui::GetCtrlVal(p.analysisPanel, analysispanel::kResolution, resolution);
    // The ring's resolution is stored for a whole-window analysis; a single event overwrites it
    // with 0.2 below.
    s.analysis.analysisResolution = static_cast<float>(resolution);

    // A single event is prepared straight from its event number, without the working-file
    // question. The result panel's times are filled, but the panel is not displayed here.
    if (single) {
        s.analysis.analysisResolution = 0.2f;
        prepareRecords(preparationOf(kind), prepareInputOf(s, eventNo));
        if (resultPanel) showRecordTimes(kind, resultPanel, s.analysis.recordList);
        return 0;
    }
    const DataSource source = chooseDataSource(kind, s.project.projectPath);
    if (source == DataSource::Cancel) {
        // cancelStart's return value is dropped. refusePeriodic then discards the result panel
        // loaded above and clears the wait cursor again.
        cancelStart();
        return refusePeriodic(kind);
    }
    if (source == DataSource::Reload)
        reloadWorkingFile(kind);
    else
        prepareRecords(preparationOf(kind), prepareInputOf(s));
    if (resultPanel) {
        showRecordTimes(kind, resultPanel, s.analysis.recordList);
        const int slider = kind == AnalysisHarmonics ? harmonicspanel::kSlider : vectorpanel::kSlider;
        // The slider is set to 0 and its value-changed event is fired, so the view shows the first
        // record at once.
        ui::DisplayPanel(resultPanel);
        ui::SetCtrlVal(resultPanel, slider, 0);
        ui::fireCtrlEvent(resultPanel, slider, ui::EVENT_VAL_CHANGED);
    }
    return 0;
}

int startWaveformEvents() {
    ViewerState& s = viewerState();
    // The event controls are enabled before the row check, so an empty list still leaves them
    // enabled when the start stops.
    dimEventControls(0);
    if (eventListRows() == 0) return stop();
    setMenuItem(mainmenu::kResultsTable, 1);
    setMenuItem(mainmenu::kResultView, 1, "");
    eventModeOn();
    allocatePlotItems(s.plotItems, 6);
    // Overrides the 1 set by cbStartAnalysis; cbStartAnalysis later passes this value to
    // SetXAxisMode.
    s.graphAxis.xAxisTime = 0;
    loadEventMod(s.project.projectPath, 1);
    return 0;
}

int startDips() {
    ViewerState& s = viewerState();
    ViewerPanels& p = viewerPanels();
    EvaluationState& e = evaluationState();
    dimMain({mainpanel::kLegend, mainpanel::kGraph, mainpanel::kRedCursor, mainpanel::kBlackCursor}, 0);
    dimEventControls(0);
    setMenuItem(mainmenu::kResultsTable, 0);
    setMenuItem(mainmenu::kResultView, 1, "");
    s.plotItems.plotItemCount = 6;
    double threshold = 0;
    int fullPeriod = 0;
    ui::GetCtrlVal(p.analysisPanel, analysispanel::kDipThreshold, threshold);
    ui::GetCtrlVal(p.analysisPanel, analysispanel::kFullPeriod, fullPeriod);
    e.dipThreshold = static_cast<float>(threshold);
    p.dipsPanel = ui::LoadPanel(0, kViewerResourceFile, kDipsPanelId);
    if (p.dipsPanel < 0) {
        p.dipsPanel = 0;
        return stop();
    }
    ui::LocalizePanel(p.dipsPanel, viewerState().languageState.labelFile());

    DipScanInput in;
    in.window = prepareInputOf(s);
    in.referenceVoltage = s.project.referenceVoltage;
    in.dipThreshold = e.dipThreshold;
    // Example: reference voltage 230 and threshold 90 give a dip level of 230 * 90 / 100 = 207.
    in.dipLevel = s.project.referenceVoltage * e.dipThreshold / 100.0f;
    in.lineMode = 0;
    in.fullPeriod = fullPeriod;
    UiProgress progress;
    const DipScanResult scan = CalculateDips(in, progress);
    // A cancel and a declined question both bring the analysis panel back; if the result is
    // negative, the stop below still follows.
    if (scan.status == DipScanStatus::Cancelled || scan.status == DipScanStatus::Declined) reinstallAnalysisPanel();
    // The earlier calculation's event files are gone: its report would
    // describe what the disk no longer holds.
    if (scan.writeFailures > 0)
        fileio::RemoveIfExists(ReportFileName(s.project.projectPath, kDipsReport.panel, kDipsReport.control));
    if (scan.result() < 0) {
        // A reference voltage refused and a file that could not be written
        // have said why already; a question closed with Esc needs no word.
        if (scan.status != DipScanStatus::InvalidReference && scan.status != DipScanStatus::Declined &&
            scan.writeFailures == 0)
            ui::MessagePopup("Impossible to eveluate dips", "The half-wave values are not available.");
        return stop();
    }
    // Results are presented only after a scan whose result is not negative.
    presentDips(s.project.projectPath);
    s.graphAxis.xAxisTime = 0;
    return 0;
}

int startSignalling() {
    ViewerState& s = viewerState();
    const ViewerPanels& p = viewerPanels();
    dimEventControls(0);
    if (eventListRows() == 0) return stop();
    setMenuItem(mainmenu::kResultsTable, 1);
    setMenuItem(mainmenu::kResultView, 1, "");
    eventModeOn();
    // The chosen event file's value becomes both the start and the end record of the range, so the
    // analysis covers that one file.
    const int f = eventListValue();
    s.analysis.rangeStartRecord = f;
    ui::SetCtrlVal(p.mainPanel, mainpanel::kEventList, f);
    allocatePlotItems(s.plotItems, 3);
    InsertPlotItems(AnalysisSignalling);
    s.analysis.analysisResolution = 0.2f;
    s.analysis.rangeEndRecord = f;
    // The working-file question comes only after the range, plot items and resolution are set, so
    // a cancel leaves those changed.
    const DataSource source = chooseDataSource(AnalysisSignalling, s.project.projectPath);
    if (source == DataSource::Cancel) return cancelStart();
    if (source == DataSource::Reload)
        reloadWorkingFile(AnalysisSignalling);
    else
        prepareRecords(PrepareSignalBuffer, prepareInputOf(s));
    return 0;
}

int startInputs(int single) {
    ViewerState& s = viewerState();
    setMenuItem(mainmenu::kResultsTable, 0);
    setMenuItem(mainmenu::kResultView, 1, "");
    if (single)
        eventModeOn();
    else
        eventModeOff();
    allocatePlotItems(s.plotItems, 16);
    InsertPlotItems(AnalysisInputs);
    s.analysis.analysisResolution = 0.2f;
    // Inputs are always prepared afresh, with resolution 0.2 and no working-file question, whether
    // or not the switch is on.
    prepareRecords(PrepareIOBuffer, prepareInputOf(s));
    return 0;
}

// Each start returns 0 or a negative stop value. An unknown kind does nothing and returns 0, so
// cbStartAnalysis finishes normally.
int startKind(int kind, int single) {
    switch (kind) {
    case AnalysisEN50160:
        return startEN50160();
    case AnalysisCustom:
        ui::MessagePopup("Custom plot", "This option is not available");
        return stop();
    case AnalysisHarmonics:
    case AnalysisUnbalance:
    case AnalysisFlicker:
        return startPeriodic(kind, single);
    case AnalysisWaveformEvents:
        return startWaveformEvents();
    case AnalysisDips:
        return startDips();
    case AnalysisSignalling:
        return startSignalling();
    case AnalysisInputs:
        return startInputs(single);
    default:
        return 0;
    }
}

}  // namespace

// Only a commit starts an analysis; every other event returns 0 at once.
int cbStartAnalysis(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    ViewerState& s = viewerState();
    const ViewerPanels& p = viewerPanels();
    // The main window is reset before anything is read, so even a start that the window check
    // refuses leaves it reset.
    graph::resetMainWindow();

    int kind = 0;
    ui::GetCtrlVal(panel, analysispanel::kAnalysisKind, kind);
    ui::SetCtrlVal(p.mainPanel, mainpanel::kAnalysisKind, kind);
    labelPlotKinds(kind);
    // The main panel's plot items are dimmed only for EN50160 and dips.
    ui::SetCtrlAttribute(p.mainPanel, mainpanel::kPlotItems, ui::ATTR_DIMMED,
                         kind == AnalysisEN50160 || kind == AnalysisDips ? 1 : 0);
    int single = 0;
    ui::GetCtrlVal(panel, analysispanel::kSingleEvent, single);
    // The dips command is fired before the window check, so it runs even when the start is then
    // refused.
    if (kind == AnalysisDips) ui::fireCtrlEvent(p.mainPanel, mainpanel::kDipsCommand, ui::EVENT_COMMIT);

    // Time labelling is the default; the waveform-events and dips starts set it to 0 while they
    // run.
    s.graphAxis.xAxisTime = 1;
    double un = 0;
    ui::GetCtrlVal(panel, analysispanel::kReferenceVoltage, un);
    s.project.referenceVoltage = static_cast<float>(un);
    s.analysis.analysisKind = kind;

    // The overview cursors' record range is stored in the analysis state, where the window check
    // below reads it.
    const WindowRecords w = overviewWindow(panel);
    s.analysis.rangeStartRecord = w.first;
    s.analysis.rangeEndRecord = w.last;

    const WindowCheckInput check{kind,
                                 s.project.projectSource,
                                 s.project.viewedInPlace,
                                 single,
                                 s.analysis.rangeStartRecord,
                                 s.analysis.rangeEndRecord,
                                 s.analysis.rangeSeconds};
    // A refused window returns before the analysis panel is hidden or the wait cursor is set, so
    // there is nothing to undo.
    if (!acceptWindow(checkWindow(check))) return kStopped;

    ui::HidePanel(p.analysisPanel);
    // Export-all is dimmed for dips and enabled for every other kind.
    setMenuItem(mainmenu::kExportAll, kind == AnalysisDips ? 1 : 0);
    ui::SetWaitCursor(1);
    const int result = startKind(kind, single);
    // A stopped start returns here. The stop has already cleared the wait cursor, but the mouse
    // cursor is not reset.
    if (result < 0) return result;
    // EN50160 leaves the axis mode and the main panel's kind ring as they are. Every other kind
    // labels the axis from xAxisTime, with or without the date as the menu item's check mark says,
    // and shows the ring.
    if (kind != AnalysisEN50160) {
        int withDate = 0;
        ui::GetMenuBarAttribute(p.mainMenuBar, mainmenu::kDateWithTime, ui::ATTR_CHECKED, withDate);
        graph::SetXAxisMode(s.graphAxis.xAxisTime, withDate, 1);
        ui::SetCtrlAttribute(p.mainPanel, mainpanel::kAnalysisKind, ui::ATTR_VISIBLE, 1);
    }
    ui::SetWaitCursor(0);
    ui::SetMouseCursor(ui::VAL_DEFAULT_CURSOR);
    return 0;
}

}  // namespace viewer
