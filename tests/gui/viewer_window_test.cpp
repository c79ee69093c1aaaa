// kdview's own panels on the Qt host: the start-up opens a generated project
// chosen in the project selection, and its main and analysis windows show
// the project on screen.
#include <gtest/gtest.h>

#include <QWidget>

#include "gui/qt_host.h"
#include "platform/clock/clock.h"
#include "platform/ui/controls.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/view.h"
#include "sim/generator/project_generator.h"
#include "tests/support/fresh_viewer.h"
#include "tests/support/generated_project.h"
#include "viewer/app/start_viewer.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace {

// The Qt host with the project selection answered, as a user would.
class ChoosingHost : public gui::QtHost {
public:
    std::string choice;
    ui::Selection fileSelectPopup(const ui::FileSelectRequest&) override {
        return {ui::VAL_EXISTING_FILE_SELECTED, choice};
    }
    int messagePopup(const std::string&, const std::string&) override { return 1; }
};

TEST(ViewerWindow, StartsOnTheQtHostAndShowsTheChosenProject) {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock{{2024, 3, 4, 12, 0, 0}};
    clk::ScopedClock useClock(clock);
    kdtest::FreshViewer freshViewer(tmp.path());

    const std::string header = kdtest::generatedProject(tmp.path(), 0.5);

    ChoosingHost host;
    host.choice = header;
    ASSERT_EQ(viewer::startViewer(), 0);
    host.sync();

    const auto& panels = viewer::viewerPanels();
    EXPECT_EQ(viewer::viewerState().project.projectPath, header);
    QWidget* main = host.window(panels.mainPanel);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    QWidget* overview = host.controlWidget(panels.analysisPanel, viewer::analysispanel::kOverview);
    ASSERT_NE(overview, nullptr);
    EXPECT_GT(overview->width(), 0);

    std::string path;
    ui::GetCtrlVal(panels.mainPanel, viewer::mainpanel::kProjectPath, path);
    EXPECT_NE(path.find("gen_0"), std::string::npos);
    kdtest::resetViewer();
}

}  // namespace
