#pragma once
// The viewer as a new process finds it, for every suite that runs it: the
// panel model emptied and each of the viewer's state groups back to its
// defaults, so no test passes on what an earlier one left. Header-only, for
// suites that link the viewer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/scripted_host.h"
#include "sim/generator/project_generator.h"
#include "tests/support/generated_project.h"
#include "tests/support/temp_folder.h"
#include "viewer/app/start_viewer.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace kdtest {

// Panels, menu bars, resource tables, callbacks, label files and the
// localisation record of the panel model; the viewer's state, panel handles
// and evaluation results.
inline void resetViewer() {
    ui::resetModel();
    ui::unregisterResourceFiles();
    ui::unregisterCallbacks();
    ui::unregisterLabelFiles();
    ui::clearLocalizeCalls();
    viewer::viewerState() = viewer::ViewerState{};
    viewer::viewerPanels() = viewer::ViewerPanels{};
    viewer::evaluationState() = viewer::EvaluationState{};
}

// resetViewer, and the project selections start in projectsFolder until the
// end of the scope.
class FreshViewer {
public:
    explicit FreshViewer(const std::string& projectsFolder) {
        resetViewer();
        viewer::setProjectsFolder(projectsFolder);
    }
    ~FreshViewer() { viewer::setProjectsFolder(""); }
    FreshViewer(const FreshViewer&) = delete;
    FreshViewer& operator=(const FreshViewer&) = delete;
};

// The headless viewer's test: a private folder that is also the projects
// folder, the virtual clock at 04-03-2024 12:00:00, popups answered by Host.
// The helpers that need the project generator link it only where used.
template <class Host = ui::ScriptedHost>
struct HeadlessViewerTest : ::testing::Test {
    TempFolder tmp;
    clk::VirtualClock clock{{2024, 3, 4, 12, 0, 0}};
    clk::ScopedClock scopedClock{clock};
    Host host;
    ui::ScopedHost scopedHost{host};
    FreshViewer freshViewer{tmp.path()};

    viewer::ViewerPanels& panels() { return viewer::viewerPanels(); }
    viewer::ViewerState& state() { return viewer::viewerState(); }

    // A project written by the generator into the private folder; its header.
    std::string generate(double hours, float interval, const std::string& scenario = "normal",
                         sim::GeneratorOptions options = {}) {
        options.storageInterval = interval;
        return generatedProject(tmp.path(), hours, scenario, options);
    }

    // Starts the viewer with this project chosen in the first selection.
    void open(const std::string& header) {
        host.answerPath(header);
        ASSERT_EQ(viewer::startViewer(), 0);
        ASSERT_EQ(state().project.projectPath, header);
        host.clear();
    }

    // The callback's result of the event on the control.
    int fire(int panel, int control, int event) { return ui::fireCtrlEvent(panel, control, event); }
    std::string text(int panel, int control) { return ui::ctrlText(panel, control); }

    int analysis() { return panels().analysisPanel; }

    // The analysis kind chosen on the analysis panel, as a user does.
    void chooseKind(int kind) {
        ui::SetCtrlVal(analysis(), viewer::analysispanel::kAnalysisKind, kind);
        fire(analysis(), viewer::analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
    }

    // The analysis of that kind started; the start's result.
    int start(int kind) {
        chooseKind(kind);
        return fire(analysis(), viewer::analysispanel::kStart, ui::EVENT_COMMIT);
    }

    // "title: text" of every message popup so far.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const ui::PopupCall& c : host.calls())
            if (c.kind == ui::PopupKind::Message) out.push_back(c.title + ": " + c.text);
        return out;
    }
};

}  // namespace kdtest
