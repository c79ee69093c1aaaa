#pragma once
// The viewer started headless: panels from the resource tables, popups
// answered by a script, waits on the virtual clock, files in a private folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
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
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewertest {

// Counts the quits of the event loop.
class TestHost : public ui::ScriptedHost {
public:
    void quitEventLoop() override { ++quits; }
    int quits = 0;
};

struct ViewerTest : ::testing::Test {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock{{2024, 3, 4, 12, 0, 0}};
    clk::ScopedClock scopedClock{clock};
    TestHost host;
    ui::ScopedHost scopedHost{host};

    ViewerTest() {
        ui::resetModel();
        ui::unregisterResourceFiles();
        ui::unregisterCallbacks();
        ui::unregisterLabelFiles();
        ui::clearLocalizeCalls();
        viewer::viewerState() = viewer::ViewerState{};
        viewer::viewerPanels() = viewer::ViewerPanels{};
        viewer::setProjectsFolder(tmp.path());
    }
    ~ViewerTest() override { viewer::setProjectsFolder(""); }

    viewer::ViewerPanels& panels() { return viewer::viewerPanels(); }
    viewer::ViewerState& state() { return viewer::viewerState(); }

    // Starts the viewer; the first project selection is cancelled.
    void start() {
        host.answerCancel();
        ASSERT_EQ(viewer::startViewer(), 0);
        host.clear();
    }

    // A project written by the generator into the temporary folder.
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

    std::vector<std::string> textBox(int panel, int control);
    std::string text(int panel, int control);
    int dimmedItem(int item);
};

}  // namespace viewertest
