// The flicker and inputs analyses started from the analysis panel over a
// generated project, and the statistics table opened from the results menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fileio/paths.h"
#include "platform/list/list.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/scripted_host.h"
#include "prep_fixture.h"
#include "sim/generator/project_generator.h"
#include "tests/support/fresh_viewer.h"
#include "tests/support/list_labels.h"
#include "viewer/app/start_viewer.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/flicker_record.h"
#include "viewer/prepare/io_record.h"
#include "viewer/state/analysis_kind.h"
#include "viewer/state/evaluation_state.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace prep2test {
namespace {

using namespace viewer;
using kdtest::listLabels;

struct PanelStartedAnalysis : kdtest::HeadlessViewerTest<> {
    std::string header, base;

    void SetUp() override {
        sim::Scenario sc;
        ASSERT_EQ(sim::loadScenario("normal", sc), "");
        sim::GeneratorOptions options;
        options.folder = tmp.path();
        options.hours = 0.25;
        options.storageInterval = 1.0f;
        sim::GeneratedProject project;
        ASSERT_EQ(sim::generateProject(sc, options, project), "");
        header = project.header;
        base = fileio::headerBaseName(header);
        host.answerPath(header);
        ASSERT_EQ(startViewer(), 0);
        host.clear();
        fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
    }

    int start(int kind, double resolution) {
        chooseKind(kind);
        ui::SetCtrlVal(analysis(), analysispanel::kResolution, resolution);
        return fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT);
    }
};

TEST_F(PanelStartedAnalysis, FlickerPreparesItsRecordsAndTheResultsTableShowsTheirStatistics) {
    ASSERT_EQ(start(AnalysisFlicker, 10.0), 0);
    EXPECT_TRUE(messages().empty()) << messages().front();
    const auto records = lst::ListItemsAs<FlickerRecord>(viewerState().analysis.recordList);
    ASSERT_GT(records.size(), 80u);
    EXPECT_NEAR(records[5].U[0], 230.0, 5.0);
    EXPECT_NEAR(records[5].dU[0], 0.0, 1.0) << "a steady supply hardly changes";
    EXPECT_NEAR(records[5].Pst[2], 0.3, 0.05);
    EXPECT_EQ(fileSize(base + "flk.tmp"), static_cast<long long>(152 * records.size()));
    const auto items = listLabels(viewerPanels().mainPanel, mainpanel::kPlotItems);
    ASSERT_EQ(items.size(), 36u);
    EXPECT_EQ(items[30], "Pst 1");

    ui::CallMenuCallback(viewerPanels().mainMenuBar, mainmenu::kResultsTable, viewerPanels().mainPanel);
    const auto rows = listLabels(viewerPanels().statisticsPanel, statisticspanel::kTable);
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[30].substr(0, rows[30].find('\033')), "Pst 1");
    EXPECT_GT(fileSize(base + "_14_2.tmp"), 0);
}

TEST_F(PanelStartedAnalysis, InputsTwiceInARowKeepSixteenItemsAndOneRecordPerCycle) {
    ASSERT_EQ(start(AnalysisInputs, 10.0), 0);
    ASSERT_EQ(start(AnalysisInputs, 10.0), 0);
    EXPECT_EQ(listLabels(viewerPanels().mainPanel, mainpanel::kPlotItems).size(), 16u);
    const auto records = lst::ListItemsAs<IORecord>(viewerState().analysis.recordList);
    const auto& a = viewerState().analysis;
    // Every cycle of the window's interval records, at the resolution the launcher sets.
    EXPECT_EQ(a.analysisResolution, 0.2f);
    EXPECT_EQ(records.size(), static_cast<size_t>(5 * (a.rangeEndRecord - a.rangeStartRecord) + 1));
    EXPECT_EQ(fileSize(base + "io.tmp"), static_cast<long long>(72 * records.size()));
}

}  // namespace
}  // namespace prep2test
