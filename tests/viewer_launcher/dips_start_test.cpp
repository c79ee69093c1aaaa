// The dips analysis through Start: the dips table, the main event list, the
// scatter plots and the report file; one event on the main graph; a bad
// reference voltage and missing half-wave values.
#include <gtest/gtest.h>

#include <filesystem>

#include "launcher_fixture.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/view.h"
#include "tests/support/list_labels.h"
#include "viewer/dips/dip_view.h"
#include "viewer/results/dip_event_view.h"

namespace launchertest {
namespace {

using namespace viewer;

class DipsStart : public LauncherTest {
protected:
    std::string header, base;

    void SetUp() override {
        tmp.write("events.txt", std::string("power_on = 2024-03-04 00:00:00\n"
                                            "dip = 600.5, 0.1, 60, 1\n"
                                            "swell = 1200.5, 0.2, 115, 2\n"));
        header = generate(0.5, 1.0f, tmp.file("events.txt"));
        base = fileio::headerBaseName(header);
        open(header);
        fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
    }

    std::vector<std::string> labels(int panel, int control) { return kdtest::listLabels(panel, control); }

    size_t plots(int panel, int control) {
        std::vector<int> handles;
        ui::GetPlotHandles(panel, control, handles);
        return handles.size();
    }
};

TEST_F(DipsStart, TableEventListPlotsAndReport) {
    chooseKind(AnalysisDips);
    int visible = 0;
    ui::GetCtrlAttribute(analysis(), analysispanel::kDipThreshold, ui::ATTR_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT), 0);
    EXPECT_TRUE(messages().empty()) << messages().front();
    const int dp = panels().dipsPanel;
    ASSERT_GT(dp, 0);
    EXPECT_EQ(ui::popupStack(), std::vector<int>{dp});

    const auto rows = labels(dp, dipspanel::kTable);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 3), "dip");
    EXPECT_EQ(rows[1].substr(0, 5), "swell");
    const auto events = labels(panels().mainPanel, mainpanel::kEventList);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("Voltage dip: 04-03-2024 00:10:00:500 Depth 60.", 0), 0u) << events[0];
    EXPECT_EQ(events[1].rfind("Voltage swell: 04-03-2024 00:20:00:500 Depth: 115.", 0), 0u) << events[1];
    int index = -1;
    ui::GetCtrlIndex(dp, dipspanel::kTable, index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(plots(dp, dipspanel::kGraph), 2u);
    EXPECT_GT(evaluationState().dipsPlot, 0);
    EXPECT_GT(evaluationState().swellsPlot, 0);

    std::vector<unsigned char> report;
    ASSERT_TRUE(fileio::ReadWholeFile(base + "_1_2.tmp", report));
    const std::string text(report.begin(), report.end());
    EXPECT_EQ(text.rfind("Kind\tDate\tTime\tResidual voltage\tDuration\r\ndip\t04-03-2024\t00:10:00:500\t", 0), 0u)
        << text;
}

TEST_F(DipsStart, EventOnTheMainGraphBecomesTheRecordList) {
    ASSERT_EQ(start(AnalysisDips), 0);
    showDipEvent(header, 0, 10, 5, true);
    const int g = panels().graphPanel;
    EXPECT_EQ(plots(g, mainpanel::kGraph), 1u + 3u);  // the band and three phases
    EXPECT_EQ(labels(panels().mainPanel, mainpanel::kLegend).size(), 3u);
    std::string title;
    ui::GetCtrlAttribute(g, mainpanel::kGraph, ui::ATTR_LABEL_TEXT, title);
    EXPECT_EQ(title.rfind("Voltage dip:", 0), 0u) << title;
    // Ten history half-waves, the ten of the event and the one that ended it.
    EXPECT_EQ(lst::ListGetItemSize(state().analysis.recordList), kDipCurveRecordSize);
    EXPECT_EQ(lst::ListNumItems(state().analysis.recordList), 10u + 10u + 1u);
    int dimmed = 0;
    ui::GetCtrlAttribute(panels().mainPanel, mainpanel::kRatedPlot, ui::ATTR_DIMMED, dimmed);
    EXPECT_EQ(dimmed, 1);

    // A file that is not there changes nothing but the toggle.
    showDipEvent(header, 5, 10, 5, true);
    EXPECT_EQ(lst::ListNumItems(state().analysis.recordList), 21u);
}

TEST_F(DipsStart, RefusedScansSayWhy) {
    const struct {
        const char* name;
        double un;
        bool removeHalfWaves;
        std::vector<std::string> messages;
    } cases[] = {
        {"Un 0 V", 0.0, false, {"Error: The reference voltage must be greater than 0 V."}},
        {"no half-wave file", 230.0, true, {"Impossible to eveluate dips: The half-wave values are not available."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear();
        if (c.removeHalfWaves) fileio::DeleteFile(base + "_0.kdw");
        ui::SetCtrlVal(analysis(), analysispanel::kReferenceVoltage, c.un);
        EXPECT_EQ(start(AnalysisDips), -1);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_FALSE(fileio::FileExists(base + "_0.dip"));
        EXPECT_FALSE(fileio::FileExists(base + "_1_2.tmp"));
    }
}

// An event file that cannot be written (a folder at its temporary or its own
// name) ends the analysis with that failure, named with its reason: no table,
// no report and no word that there was no such event.
TEST_F(DipsStart, AnEventFileThatCannotBeWrittenEndsTheAnalysisWithItsFailure) {
    const struct {
        const char* folder;  // planted beside the project
        const char* file;    // the event file that fails
        int answers;         // questions about files found
    } cases[] = {
        {"_0.dip.part", "_0.dip", 0},
        {"_0.swl", "_0.swl", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        host.clear();
        for (const char* kept : {"_0.dip", "_0.swl"}) std::filesystem::remove(base + kept);
        ASSERT_EQ(fileio::MakeDir(base + c.folder), 0);
        for (int i = 0; i < c.answers; ++i) host.answer(1);  // a new calculation
        EXPECT_EQ(start(AnalysisDips), -1);
        const std::vector<std::string> told = messages();
        ASSERT_EQ(told.size(), 1u) << told.back();
        EXPECT_EQ(told[0].rfind("Error: " + base + c.file + " could not be written: ", 0), 0u) << told[0];
        EXPECT_FALSE(fileio::FileExists(base + "_1_2.tmp"));
        if (std::string(c.folder) != std::string(c.file) + ".part") {
            EXPECT_FALSE(fileio::FileExists(base + c.file + ".part"));
        }
        const int dp = panels().dipsPanel;
        if (dp > 0) {
            EXPECT_TRUE(labels(dp, dipspanel::kTable).empty());
        }
        ASSERT_TRUE(std::filesystem::remove(base + c.folder));
    }
}

}  // namespace
}  // namespace launchertest
