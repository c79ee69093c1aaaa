/*
 * Builds each test on the preparation fixture. It clears the viewer, registers its resources,
 * loads three panels into the shared panel handles and points the project at the fixture's header.
 * The accessors then read those handles back.
 */
#pragma once
// The main, analysis and statistics panels loaded from the viewer's resource
// tables into the viewer's handles, over a private project folder.
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "prep_fixture.h"
#include "tests/support/fresh_viewer.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace prep2test {

struct PanelTest : PrepTest {
    // The viewer is reset first so panels and state from an earlier test are not reused, and
    // resources are registered before LoadPanel reads them.
    PanelTest() {
        kdtest::resetViewer();
        viewer::registerViewerResources();
        viewer::ViewerPanels& p = viewer::viewerPanels();
        p.mainPanel = ui::LoadPanel(0, viewer::kViewerResourceFile, viewer::kMainPanelId);
        p.analysisPanel = ui::LoadPanel(0, viewer::kViewerResourceFile, viewer::kAnalysisPanelId);
        p.statisticsPanel = ui::LoadPanel(0, viewer::kViewerResourceFile, viewer::kStatisticsPanelId);
        viewer::viewerState().project.projectPath = header;
    }
    ~PanelTest() override { kdtest::resetViewer(); }
    int mainPanel() const { return viewer::viewerPanels().mainPanel; }
    int statisticsPanel() const { return viewer::viewerPanels().statisticsPanel; }

    std::vector<std::string> labels(int panel, int control) const;
};

}  // namespace prep2test
