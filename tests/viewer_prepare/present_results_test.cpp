/*
 * Checks how presenting statistical results fills the statistics panel's table, writes a
 * tab-separated report file and drives the progress dialog. The fixture prepares 100 input records
 * and the plot-item list before each test. present() resets the scripted progress with an optional
 * cancel point and runs the presentation. rows() then reads the table labels, and the file named
 * by reportFile() is read back through splitLines and fields.
 */
#include "viewer/statistics/present_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "panel_fixture.h"
#include "platform/ui/attributes.h"
#include "platform/ui/lists.h"
#include "platform/ui/view.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/io_record.h"
#include "viewer/quantities/insert_plot_items.h"

namespace prep2test {
namespace {

using namespace viewer;

// Centre of bin k when the span from 1 to 100 is cut into 256 equal bins of width 99/256; for
// example centre(10) = 1 + 10.5 × 99 / 256 ≈ 5.06, the 5% value expected below.
double centre(int k) { return 1.0 + (k + 0.5) * 99.0 / 256.0; }

std::vector<std::string> splitLines(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string text(bytes.begin(), bytes.end());
    size_t at = 0;
    // Each CR LF ends one line and the search resumes two bytes past it; a tail without CR LF is
    // left out of the result.
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // The scan stops where the last CR LF ended, so trailing text fails the test; an empty file
    // gives no lines and passes.
    EXPECT_EQ(at, text.size()) << "every line ends with CR LF";
    return lines;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
        out.push_back(line.substr(at, tab - at));
    // The text after the last tab is always a field, so a line without tabs gives one field and a
    // trailing tab gives an empty last one.
    out.push_back(line.substr(at));
    return out;
}

struct PresentResults : PanelTest {
    // An inputs analysis of 100 records: analogue input 1 holds 1 to 100 in
    // shuffled order, analogue input 2 is 5 throughout, the rest 0.
    PresentResults() {
        std::vector<int> order(100);
        for (int i = 0; i < 100; ++i) order[static_cast<size_t>(i)] = i + 1;
        // A fixed seed gives the same shuffled order on every run, so the statistics are checked
        // on values not stored in order.
        std::shuffle(order.begin(), order.end(), std::mt19937(3));
        auto& list = viewerState().analysis.recordList;
        list = lst::ListCreate(sizeof(IORecord));
        for (int v : order) {
            IORecord r;
            r.AInp[0] = static_cast<float>(v);
            r.AInp[1] = 5.0f;
            lst::ListInsert(list, r);
        }
        viewerState().analysis.analysisKind = AnalysisInputs;
        // The table rows and report lines take their labels from this plot-item list.
        fillPlotItemList(mainPanel(), mainpanel::kPlotItems, AnalysisInputs);
    }
    std::string reportFile() const { return base + "_14_2.tmp"; }
    std::vector<std::string> rows() const { return labels(statisticsPanel(), statisticspanel::kTable); }
    void present(int kind, int cancelAt = 0) {
        // A fresh ScriptedProgress per call, so the counters read afterwards belong to the last
        // presentation only.
        progress = ScriptedProgress(cancelAt);
        PresentsResults(kind, progress);
    }
    ScriptedProgress progress;
};

TEST_F(PresentResults, OneRowAndLinePerValueColumnLabelledByItsPlotItem) {
    present(AnalysisInputs);
    const auto table = rows();
    // Sixteen rows, from AInp. 1 first to DInp. 8 last, one per value column.
    ASSERT_EQ(table.size(), 16u);
    // The label is the text before the first escape; the escape sequences after it lay out the six
    // statistics columns.
    EXPECT_EQ(table[0].substr(0, table[0].find('\033')), "AInp. 1");
    EXPECT_EQ(table[15].substr(0, 21), "DInp. 8\033p100l0.000000");
    EXPECT_EQ(table[1],
              "AInp. 2\033p100l5.000000\033p200l5.000000\033p300l5.000000\033p400l5.000000\033p500l5.000000"
              "\033p600l5.000000");
    int value = -1;
    ui::GetValueFromIndex(statisticsPanel(), statisticspanel::kTable, 3, value);
    EXPECT_EQ(value, 5) << "the row's value is its record word";
    int visible = 0;
    ui::GetPanelAttribute(statisticsPanel(), ui::ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 1);

    // A header line plus one line per table row gives 17 lines for 16 rows.
    const auto lines = splitLines(readBytes(reportFile()));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], "KD factor\tMinimum\t5% value\tAverage\t95% value\t99% value\tMaximum");
    const auto f = fields(lines[1]);
    ASSERT_EQ(f.size(), 7u);
    EXPECT_EQ(f[0], "AInp. 1");
    // Minimum and maximum are the exact extremes; the other four are bin centres, checked to 1e-6
    // after parsing.
    const double expected[] = {1, centre(10), centre(126), centre(243), centre(253), 100};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(std::strtod(f[i + 1].c_str(), nullptr), expected[i], 1e-6) << f[i + 1];
    EXPECT_EQ(fields(lines[16])[0], "DInp. 8");

    EXPECT_EQ(progress.title, "Calculating statistical data");
    EXPECT_EQ(progress.label, "Percent formated");
    EXPECT_EQ(progress.cancelText, "Cancel");
    EXPECT_EQ(progress.percents, std::vector<int>{100}) << "100 rows are done before the first step is shown";
    EXPECT_EQ(progress.closed, 1);
}

// Twice presenting still gives 16 rows and 17 lines, so each call clears the table and rewrites
// the file instead of appending.
TEST_F(PresentResults, EachCallRebuildsTheTableAndTheFile) {
    present(AnalysisInputs);
    present(AnalysisInputs);
    EXPECT_EQ(rows().size(), 16u);
    EXPECT_EQ(splitLines(readBytes(reportFile())).size(), 17u);
}

TEST_F(PresentResults, CancelKeepsTheRowsDoneAndBringsTheAnalysisPanelBack) {
    // The first ask is the progress at the end of the passes over the rows;
    // the third column's is the cancel.
    present(AnalysisInputs, 4);
    // With the cancel at the fourth ask, two rows stay in the table and the file keeps the header
    // and those two lines.
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(splitLines(readBytes(reportFile())).size(), 3u);
    EXPECT_EQ(messages(), std::vector<std::string>{"Cancel formating: The process is stopped"});
    const auto stack = ui::popupStack();
    EXPECT_NE(std::find(stack.begin(), stack.end(), viewerPanels().analysisPanel), stack.end());
    EXPECT_EQ(progress.closed, 1);
}

TEST_F(PresentResults, NothingForTheEvaluationsWithoutColumns) {
    ui::InsertListItem(statisticsPanel(), statisticspanel::kTable, -1, "kept", 0);
    // None of kinds 0, 6 and 7 touches the table, writes a report or opens the progress dialog.
    for (int kind : {0, 6, 7}) present(kind);
    EXPECT_EQ(rows(), std::vector<std::string>{"kept"});
    EXPECT_EQ(fileSize(reportFile()), -1);
    EXPECT_EQ(progress.opened, 0);
}

TEST_F(PresentResults, WithoutPreparedRecordsTheTableIsEmptyAndTheFileHoldsTheHeader) {
    lst::ListDispose(viewerState().analysis.recordList);
    present(AnalysisCustom);
    EXPECT_TRUE(rows().empty());
    // Even with no rows the file still holds exactly the header line.
    EXPECT_EQ(splitLines(readBytes(reportFile())).size(), 1u);
}

}  // namespace
}  // namespace prep2test
