/*
 * Runs the live view of the logger's activity record for harmonics or unbalance. cbOnlineView
 * loads the kind's view panel, replaces the analysis record list with a new one sized for that
 * kind, and records what it opened in the session. On each tick, cbTimer checks that this session
 * still owns the list and panel, re-reads the activity record, puts it in as the list's only item,
 * and drives the view's slider callback so the view shows it. The two callbacks share viewerState,
 * viewerPanels and the session, and registerOnlineViewCallbacks binds them to their resource
 * names.
 */
#include "viewer/online/online_view.h"

#include "platform/fileio/paths.h"
#include "platform/list/list.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "shared/project_files.h"
#include "viewer/online/activity_reader.h"
#include "viewer/online/online_records.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

// What the running online view opened. An analysis started since replaces
// the record list (and the result panel), and the view then ends instead of
// writing into the analysis' records.
struct OnlineSession {
    int kind = 0;
    int panel = 0;
    // Compared only by address with the state's current list, never dereferenced here.
    const lst::ItemList* list = nullptr;
};

OnlineSession& session() {
    static OnlineSession s;
    return s;
}

int& viewPanelOf(int kind) {
    ViewerPanels& p = viewerPanels();
    // Any kind other than harmonics maps to the vector panel slot; the returned reference lets
    // callers store into that slot.
    return kind == AnalysisHarmonics ? p.harmonicsPanel : p.vectorPanel;
}

// All checks must hold: same kind, the same list object still installed, and the kind's panel slot
// still holding the panel this session opened.
bool stillCurrent(const ViewerState& s) {
    const OnlineSession& o = session();
    return o.kind == s.analysis.analysisKind && o.list != nullptr && o.list == s.analysis.recordList.get() &&
           o.panel > 0 && o.panel == viewPanelOf(o.kind);
}

template <class Record>
void showRecord(lst::ListType& list, const Record& record, int panel, int slider) {
    // The list holds one record: the first tick inserts it and later ticks overwrite item 1.
    if (lst::ListNumItems(list) == 0)
        lst::ListInsert(list, record, 1);
    else
        lst::ListReplaceItem(list, &record, 1);
    // The slider is reset to 0 and its own value-changed callback is run as if the user had moved
    // it, so the view redraws from the list.
    ui::SetCtrlVal(panel, slider, 0);
    int result = 0;
    ui::CallCtrlCallback(panel, slider, ui::EVENT_VAL_CHANGED, 0, 0, &result);
}

}  // namespace

namespace online {

int cbOnlineView(int panel, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    ViewerState& s = viewerState();
    int kind = 0;
    ui::GetCtrlVal(panel, analysispanel::kAnalysisKind, kind);
    // The kind is stored before it is checked, so choosing another kind still updates
    // analysisKind.
    s.analysis.analysisKind = kind;
    if (kind != AnalysisHarmonics && kind != AnalysisUnbalance) return 0;

    const int view =
        ui::LoadPanel(0, kViewerResourceFile, kind == AnalysisHarmonics ? kHarmonicsPanelId : kVectorPanelId);
    // If the panel fails to load, nothing but analysisKind has changed yet.
    if (view < 0) return -1;
    OnlineSession& o = session();
    // A second start replaces the view the first one opened.
    if (s.analysis.onlineView == 1 && o.panel > 0 && o.panel == viewPanelOf(o.kind)) {
        ui::DiscardPanel(o.panel);
        viewPanelOf(o.kind) = 0;
    }
    viewPanelOf(kind) = view;
    // The old list is disposed before the new one is created; the session is updated only
    // afterwards, so its list pointer matches the installed list.
    lst::ListDispose(s.analysis.recordList);
    s.analysis.recordList = lst::ListCreate(kind == AnalysisHarmonics ? kHarmonicRecordSize : kUnbalanceRecordSize);
    ui::LocalizePanel(view, s.languageState.labelFile());
    ui::DisplayPanel(view);
    ui::RemovePopup(0);
    // Recording the new list and panel here is what lets stillCurrent detect a later analysis
    // replacing either of them.
    o = OnlineSession{kind, view, s.analysis.recordList.get()};
    s.analysis.onlineView = 1;
    return 0;
}

int cbTimer(int, int, int event, void*, int, int) {
    if (event != ui::EVENT_TIMER_TICK) return 0;
    // Pending system events are handled before the state is inspected.
    ui::ProcessSystemEvents();
    ViewerState& s = viewerState();
    if (s.analysis.onlineView != 1) return 0;
    if (!stillCurrent(s)) {
        // Once another analysis owns the list or panel, the flag is cleared, so later ticks return
        // at once without reading.
        s.analysis.onlineView = 0;
        return 0;
    }
    // Only this open state is tested; the read below opens the activity path again on its own.
    if (!s.project.activityFile.isOpen()) return 0;

    kd::IntervalRecord record;
    const ActivityRead read =
        readActivityRecord(kd::activityFile(fileio::headerBaseName(s.project.projectPath)), record);
    // -1 is returned only when the file cannot be opened; a changing or short record leaves the
    // shown record as it is.
    if (read == ActivityRead::Unreadable) return -1;
    if (read == ActivityRead::NoRecord) return 0;
    // The current record is updated only for a stable, valid read.
    s.project.currentRecord = record;

    const OnlineSession& o = session();
    if (o.kind == AnalysisHarmonics)
        showRecord(s.analysis.recordList, onlineHarmonicRecord(record), o.panel, harmonicspanel::kSlider);
    else
        showRecord(s.analysis.recordList, onlineUnbalanceRecord(record), o.panel, vectorpanel::kSlider);
    return 0;
}

}  // namespace online

void registerOnlineViewCallbacks() {
    // The names must match the callback names in the resource file for the panels to reach these
    // functions.
    ui::registerCallback("cbOnlineView", online::cbOnlineView);
    ui::registerCallback("cbTimer", online::cbTimer);
}

}  // namespace viewer
