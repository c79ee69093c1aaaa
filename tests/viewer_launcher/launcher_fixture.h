#pragma once
// The viewer started headless over a generated project: panels from the
// resource tables, popups answered by a script, waits on the virtual clock,
// files in a private folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/scripted_host.h"
#include "sim/generator/project_generator.h"
#include "tests/support/temp_folder.h"
#include "viewer/app/start_viewer.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/analysis_kind.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace launchertest {

struct LauncherTest : ::testing::Test {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock{{2024, 3, 4, 12, 0, 0}};
    clk::ScopedClock scopedClock{clock};
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost{host};

    LauncherTest() {
        ui::resetModel();
        ui::unregisterResourceFiles();
        ui::unregisterCallbacks();
        ui::unregisterLabelFiles();
        viewer::viewerState() = viewer::ViewerState{};
        viewer::viewerPanels() = viewer::ViewerPanels{};
        viewer::evaluationState() = viewer::EvaluationState{};
        viewer::setProjectsFolder(tmp.path());
    }
    ~LauncherTest() override { viewer::setProjectsFolder(""); }

    viewer::ViewerPanels& panels() { return viewer::viewerPanels(); }
    viewer::ViewerState& state() { return viewer::viewerState(); }
    int analysis() { return panels().analysisPanel; }

    std::string generate(double hours, float interval, const std::string& scenario = "normal",
                         sim::GeneratorOptions options = {}) {
        options.folder = tmp.path();
        options.hours = hours;
        options.storageInterval = interval;
        sim::Scenario sc;
        EXPECT_EQ(sim::loadScenario(scenario, sc), "");
        sim::GeneratedProject project;
        EXPECT_EQ(sim::generateProject(sc, options, project), "");
        return project.header;
    }

    // Starts the viewer with this project chosen in the first selection.
    void open(const std::string& header) {
        host.answerPath(header);
        ASSERT_EQ(viewer::startViewer(), 0);
        ASSERT_EQ(state().project.projectPath, header);
        host.clear();
    }

    int fire(int panel, int control, int event) {
        int result = 0;
        ui::CallCtrlCallback(panel, control, event, 0, 0, &result);
        return result;
    }

    // The window between these overview records, read out as a cursor move does.
    void setWindow(double first, double last) {
        ui::SetGraphCursor(analysis(), viewer::analysispanel::kOverview, 1, first, 0);
        ui::SetGraphCursor(analysis(), viewer::analysispanel::kOverview, 2, last, 0);
        fire(analysis(), viewer::analysispanel::kOverview, ui::EVENT_COMMIT);
    }

    void chooseKind(int kind) {
        ui::SetCtrlVal(analysis(), viewer::analysispanel::kAnalysisKind, kind);
        fire(analysis(), viewer::analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
    }

    int start(int kind) {
        chooseKind(kind);
        return fire(analysis(), viewer::analysispanel::kStart, ui::EVENT_COMMIT);
    }

    std::string text(int panel, int control) {
        std::string value;
        ui::GetCtrlVal(panel, control, value);
        return value;
    }

    // "title: text" of every message popup so far.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const ui::PopupCall& c : host.calls())
            if (c.kind == ui::PopupKind::Message) out.push_back(c.title + ": " + c.text);
        return out;
    }
};

}  // namespace launchertest
