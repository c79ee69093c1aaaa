#pragma once
// The viewer driven headless over one project as a user goes through it:
// every analysis kind (the periodic ones at their finest and coarsest
// resolution) with its result views, statistics, text exports and plots,
// then a sub-project of the whole window. The host answers every question;
// `keep` makes it reload working files and keep existing dips files.
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/list/list.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/host.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/user_input.h"
#include "viewer/app/start_viewer.h"
#include "viewer/dips/dip_detection.h"
#include "viewer/launcher/working_file_question.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/project/record_locator.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace fuzz {

struct RoadPaths {
    std::string header;      // answers the project selection
    std::string exportText;  // every text export and saved picture
    std::string subProject;  // the sub-project's header
};

// Popups only: a host that keeps every progress step would grow with the work.
class RoadHost : public ui::ScriptedHost {
public:
    RoadHost(const RoadPaths& paths, bool keep)
        : ui::ScriptedHost(ui::CallHistory::PopupsOnly), paths_(paths), keep_(keep) {}

    int genericPopup(const ui::GenericPopupRequest& request) override {
        if (request.title == viewer::kReloadTitle || request.title == viewer::kDipQuestionTitle) return keep_ ? 2 : 1;
        return ui::ScriptedHost::genericPopup(request);
    }

    ui::Selection fileSelectPopup(const ui::FileSelectRequest& request) override {
        if (request.button == ui::FileButton::Load) return {ui::VAL_EXISTING_FILE_SELECTED, paths_.header};
        const std::string& path = request.defaultSpec == "*.hdr" ? paths_.subProject : paths_.exportText;
        return {ui::VAL_NEW_FILE_SELECTED, path};
    }

private:
    RoadPaths paths_;
    bool keep_;
};

// The panel model and the viewer's state as a new process finds them; the
// resource tables stay registered, they are the program's own.
inline void resetViewer() {
    ui::resetModel();
    ui::clearLocalizeCalls();
    viewer::viewerState() = viewer::ViewerState{};
    viewer::viewerPanels() = viewer::ViewerPanels{};
    viewer::evaluationState() = viewer::EvaluationState{};
}

class ViewerRoad {
public:
    ViewerRoad(const RoadPaths& paths, bool keep) : paths_(paths), host_(paths, keep) {}

    void run() {
        resetViewer();
        viewer::setProjectsFolder(folderOf(paths_.header));
        if (viewer::startViewer() != 0 || viewer::viewerState().project.recordsPerFile.empty()) return finish();
        for (int kind : {viewer::AnalysisEN50160, viewer::AnalysisHarmonics, viewer::AnalysisUnbalance,
                         viewer::AnalysisFlicker, viewer::AnalysisInputs, viewer::AnalysisSignalling,
                         viewer::AnalysisWaveformEvents, viewer::AnalysisDips}) {
            const bool periodic = kind == viewer::AnalysisHarmonics || kind == viewer::AnalysisUnbalance ||
                                  kind == viewer::AnalysisFlicker;
            // The finest last: its working file is the one the next reload finds.
            if (periodic) analyse(kind, resolutions() - 1);
            analyse(kind, 0);
        }
        subProject();
        finish();
    }

private:
    static std::string folderOf(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

    int analysisPanel() const { return viewer::viewerPanels().analysisPanel; }
    int mainPanel() const { return viewer::viewerPanels().mainPanel; }

    int resolutions() const {
        int n = 0;
        ui::GetNumListItems(analysisPanel(), viewer::analysispanel::kResolution, n);
        return n;
    }

    static constexpr size_t kFewRows = 200;
    static size_t rows() { return lst::ListNumItems(viewer::viewerState().analysis.recordList); }

    void menu(int item) { ui::userChooseMenuItem(viewer::viewerPanels().mainMenuBar, item, mainPanel()); }

    // The whole project as the window, the kind and resolution chosen, Start.
    void analyse(int kind, int resolution) {
        const int panel = analysisPanel();
        ui::InstallPopup(panel);
        ui::userPressButton(panel, viewer::analysispanel::kTimeRestore);
        ui::SetCtrlVal(panel, viewer::analysispanel::kAnalysisKind, kind);
        ui::fireCtrlEvent(panel, viewer::analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
        ui::SetCtrlIndex(panel, viewer::analysispanel::kResolution, resolution);
        if (ui::fireCtrlEvent(panel, viewer::analysispanel::kStart, ui::EVENT_COMMIT) != 0) return;
        if (kind == viewer::AnalysisEN50160) return protocolViews();
        if (kind == viewer::AnalysisDips) return dipEvents();
        menu(viewer::mainmenu::kResultView);
        ui::userCheckItem(mainPanel(), viewer::mainpanel::kPlotItems, 0);
        ui::userSetValue(mainPanel(), viewer::mainpanel::kRatedPlot, 1);
        ui::userSetValue(mainPanel(), viewer::mainpanel::kRatedPlot, 0);
        // Statistics and text exports of the coarsest pass and of analyses
        // with few rows: the text of every cycle would take most of the run
        // (and of a project whose gaps are filled with millions of rows, all
        // of it).
        if (resolution > 0 || rows() <= kFewRows) {
            menu(viewer::mainmenu::kResultsTable);
            menu(viewer::mainmenu::kExportAll);
            menu(viewer::mainmenu::kExportPlotted);
        }
        ui::userPressButton(mainPanel(), viewer::mainpanel::kForwardEvent);
        ui::userPressButton(mainPanel(), viewer::mainpanel::kLastEvent);
    }

    void protocolViews() {
        const int protocol = viewer::viewerPanels().enProtocolPanel;
        if (protocol <= 0) return;
        for (int detail = viewer::enprotocolpanel::kFirstDetail; detail <= viewer::enprotocolpanel::kLastDetail;
             ++detail) {
            ui::fireCtrlEvent(protocol, detail, ui::EVENT_COMMIT);
            if (const int view = viewer::viewerPanels().enDetailPanel; view > 0)
                ui::fireCtrlEvent(view, viewer::endetailpanel::kClose, ui::EVENT_COMMIT);
        }
        ui::fireCtrlEvent(protocol, viewer::enprotocolpanel::kClose, ui::EVENT_COMMIT);
    }

    // Each row of the dips table shown as its event, then the table again from the results menu.
    void dipEvents() {
        const int dips = viewer::viewerPanels().dipsPanel;
        if (dips <= 0) return;
        int rows = 0;
        ui::GetNumListItems(dips, viewer::dipspanel::kTable, rows);
        for (int row = 0; row < rows; ++row) {
            ui::InstallPopup(dips);
            ui::userDoubleClickItem(dips, viewer::dipspanel::kTable, row);
        }
        menu(viewer::mainmenu::kResultsTable);
    }

    void subProject() {
        const int panel = analysisPanel();
        ui::InstallPopup(panel);
        const int64_t records = viewer::totalRecords(viewer::viewerState().project.recordsPerFile);
        ui::SetGraphCursor(panel, viewer::analysispanel::kOverview, 1, 0, 0);
        ui::SetGraphCursor(panel, viewer::analysispanel::kOverview, 2, static_cast<double>(records - 1), 0);
        ui::fireCtrlEvent(panel, viewer::analysispanel::kOverview, ui::EVENT_COMMIT);
        ui::fireCtrlEvent(panel, viewer::analysispanel::kSubProject, ui::EVENT_COMMIT);
    }

    // The panels and their records go before the next run's files.
    void finish() {
        resetViewer();
        viewer::setProjectsFolder("");
    }

    RoadPaths paths_;
    clk::VirtualClock clock_{{2024, 3, 4, 12, 0, 0}};
    clk::ScopedClock scopedClock_{clock_};
    RoadHost host_;
    ui::ScopedHost scopedHost_{host_};
};

}  // namespace fuzz
