// The dips panel after a dips analysis: rows and scatter points follow each
// other, a double click shows the event on the main graph (also through the
// event navigation), right clicks choose the output target, closing and the
// description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/graph.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"
#include "tests/support/list_labels.h"
#include "tests/viewer_launcher/launcher_fixture.h"
#include "viewer/dips/dip_view.h"
#include "viewer/export/output_target.h"

namespace dipspaneltest {
namespace {

using namespace viewer;

// Position of graph cursor 1 as a plot handle and a point index; 0 and -1 mean no plot and no
// point, and the defaulted == lets EXPECT_EQ compare positions.
struct CursorAt {
    int plot = 0, index = -1;
    bool operator==(const CursorAt&) const = default;
};

// header is the generated project's header path, and dp is the dips panel handle that analyse
// sets.
class DipsPanelTest : public launchertest::LauncherTest {
protected:
    std::string header;
    int dp = 0;

    // Three dips, then two swells in time; the list holds the dips first.
    void SetUp() override {
        // Events in time order are dip, swell, dip, swell, dip; rows 0 to 2 are the dips in time
        // order and rows 3 and 4 the swells, so row r is dip r for r < 3 and swell r - 3
        // otherwise.
        tmp.write("events.txt", std::string("power_on = 2024-03-04 00:00:00\n"
                                            "dip = 60.5, 0.1, 60, 1\n"
                                            "swell = 120.5, 0.2, 115, 2\n"
                                            "dip = 180.5, 0.06, 70, 3\n"
                                            "swell = 240.5, 0.3, 112, 1\n"
                                            "dip = 300.5, 0.2, 80, 2\n"));
        analyse(tmp.file("events.txt"), 0.1);
    }

    void analyse(const std::string& scenario, double hours) {
        // generate builds a project from the scenario file; the time restore commit is fired
        // before the dips analysis starts, and host.clear drops the calls made so far so later
        // host checks see only the test's own actions.
        header = generate(hours, 1.0f, scenario);
        open(header);
        fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
        ASSERT_EQ(start(AnalysisDips), 0);
        dp = panels().dipsPanel;
        ASSERT_GT(dp, 0);
        host.clear();
    }

    // Plot handles kept by the evaluation state; swellsPlot is 0 when the analysis found no
    // swells, as in DipsOnlyTest.
    int dipsPlot() const { return evaluationState().dipsPlot; }
    int swellsPlot() const { return evaluationState().swellsPlot; }

    CursorAt cursor() {
        CursorAt c;
        ui::GetGraphCursorIndex(dp, dipspanel::kGraph, 1, c.plot, c.index);
        return c;
    }

    int row() {
        int index = -1;
        ui::GetCtrlIndex(dp, dipspanel::kTable, index);
        return index;
    }

    // A user clicking point index of plot: the cursor snaps to it on release.
    void clickPoint(int plot, int index) {
        std::vector<double> x, y;
        // Reads the plot's coordinates so the drag lands exactly on the point, after checking the
        // index against the point count.
        ASSERT_EQ(ui::GetPlotData(dp, dipspanel::kGraph, plot, x, y), 0);
        ASSERT_LT(static_cast<size_t>(index), x.size());
        // The cursor is parked on point 0 of the target plot before the drag; the drag's final
        // true is the release that makes the cursor snap.
        ui::SetGraphCursorIndex(dp, dipspanel::kGraph, 1, plot, 0);
        ui::userDragCursor(dp, dipspanel::kGraph, 1, x[static_cast<size_t>(index)], y[static_cast<size_t>(index)],
                           true);
    }

    std::string mainTitle() {
        std::string title;
        ui::GetCtrlAttribute(panels().graphPanel, mainpanel::kGraph, ui::ATTR_LABEL_TEXT, title);
        return title;
    }

    bool visible(int panel) {
        int v = 0;
        ui::GetPanelAttribute(panel, ui::ATTR_PANEL_VISIBLE, v);
        return v != 0;
    }

    std::vector<int> popupDims() {
        std::vector<int> d;
        // Collects the dimmed flag of each popup item from kCopy to kInsertObject, in order; the
        // tests expect five entries, 1 for dimmed and 0 for enabled, and -1 stays when an item
        // can't be read.
        for (int item = popupmenu::kCopy; item <= popupmenu::kInsertObject; ++item) {
            int dimmed = -1;
            ui::GetMenuBarAttribute(panels().popupMenuBar, item, ui::ATTR_MENU_DIMMED, dimmed);
            d.push_back(dimmed);
        }
        return d;
    }

    static std::string readFile(const std::string& path) {
        std::vector<unsigned char> bytes;
        // An unreadable file gives a text that no report starts with, so a missing file fails the
        // comparison instead of matching an empty one.
        if (!fileio::ReadWholeFile(path, bytes)) return "<missing>";
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(DipsPanelTest, AChosenRowMarksThePointOfItsKind) {
    ASSERT_EQ(kdtest::listLabels(dp, dipspanel::kTable).size(), 5u);
    const struct {
        int row;
        bool dip;
        int point;
    } cases[] = {{0, true, 0}, {2, true, 2}, {3, false, 0}, {4, false, 1}, {1, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ui::userClickItem(dp, dipspanel::kTable, c.row);
        EXPECT_EQ(cursor(), (CursorAt{c.dip ? dipsPlot() : swellsPlot(), c.point}));
    }
    // Arrow keys move the selection and the mark with it.
    ui::userPressKey(dp, dipspanel::kTable, ui::VAL_DOWN_ARROW_VKEY);
    // Down from row 1 reaches row 2, the third dip.
    EXPECT_EQ(cursor(), (CursorAt{dipsPlot(), 2}));
}

TEST_F(DipsPanelTest, AClickedPointSelectsItsRowAndMakesTheGraphTheTarget) {
    const struct {
        bool dip;
        int point, row;
    } cases[] = {{false, 1, 4}, {true, 2, 2}, {false, 0, 3}, {true, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The target is set back to the table each time, so the switch to the graph can be seen.
        setOutputTarget(kDipsTable);
        clickPoint(c.dip ? dipsPlot() : swellsPlot(), c.point);
        EXPECT_EQ(row(), c.row);
        EXPECT_EQ(outputTarget(), (OutputTarget{dp, dipspanel::kGraph}));
    }
    // A cursor on no point of the two plots selects nothing.
    ui::SetCtrlIndex(dp, dipspanel::kTable, 1);
    ui::SetGraphCursorIndex(dp, dipspanel::kGraph, 1, swellsPlot(), 1);
    ui::DeleteGraphPlot(dp, dipspanel::kGraph, swellsPlot());
    fire(dp, dipspanel::kGraph, ui::EVENT_COMMIT);
    EXPECT_EQ(row(), 1);
}

TEST_F(DipsPanelTest, ADoubleClickShowsTheEventWithThePanelsTimes) {
    // 95 ms and 201 ms are 9 and 20 half-waves.
    ui::SetCtrlVal(dp, dipspanel::kPreTime, 95);
    ui::SetCtrlVal(dp, dipspanel::kPostTime, 201);
    const struct {
        int row;
        bool dip;
        int number;
        const char* title;
    } cases[] = {{4, false, 1, "Voltage swell:"}, {1, true, 1, "Voltage dip:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // The double click hides the panel and empties the popup stack, so the panel is installed
        // again for each case.
        ui::InstallPopup(dp);
        ui::userDoubleClickItem(dp, dipspanel::kTable, c.row);
        EXPECT_EQ(cursor(), (CursorAt{c.dip ? dipsPlot() : swellsPlot(), c.number}));
        EXPECT_FALSE(visible(dp));
        EXPECT_TRUE(ui::popupStack().empty());

        // The number passed is the event's index within its kind, the same as the cursor's point
        // index.
        const DipView expected =
            ViewDips(header, c.number, 9, 20, c.dip, state().project.referenceVoltage, evaluationState().dipThreshold);
        ASSERT_TRUE(expected.found);
        EXPECT_EQ(mainTitle(), expected.title);
        EXPECT_EQ(mainTitle().rfind(c.title, 0), 0u);
        EXPECT_EQ(lst::ListNumItems(state().analysis.recordList), expected.points.size());
        // Nine history half-waves, the event's and the one that ended it.
        EXPECT_GT(expected.points.size(), 9u + 1u);
        EXPECT_FLOAT_EQ(expected.points.front().t, -0.08f);
        int mode = 0;
        double xMin = 0, xMax = 0;
        ui::GetAxisScalingMode(panels().graphPanel, mainpanel::kGraph, ui::VAL_XAXIS, mode, xMin, xMax);
        // The axis starts 9 half-waves before the first point, at 0.01 * (1 - 9) = -0.08 s, the
        // same as the first point's t, and ends at 0.01 * (points - 9 - 1 + 20); with 40 points
        // that is 0.5 s.
        EXPECT_DOUBLE_EQ(xMin, 0.01 * (1 - 9));
        EXPECT_DOUBLE_EQ(xMax, 0.01 * static_cast<double>(expected.points.size() - 9 - 1 + 20));
    }
}

TEST_F(DipsPanelTest, TheEventNavigationShowsTheSameRowWithoutClosingOtherPopups) {
    // 100 ms and 50 ms give 10 and 5 half-waves, the values passed to ViewDips below.
    ui::SetCtrlVal(dp, dipspanel::kPreTime, 100);
    ui::SetCtrlVal(dp, dipspanel::kPostTime, 50);
    ui::HidePanel(dp);
    ui::InstallPopup(panels().descriptionPanel);
    // The main event list holds the same rows in the same order.
    ui::SetCtrlIndex(panels().mainPanel, mainpanel::kEventList, 3);
    // Row 3 is the first swell, so the view is of swell 0, and the description panel stays the
    // only popup.
    fire(panels().mainPanel, mainpanel::kEventList, ui::EVENT_VAL_CHANGED);
    EXPECT_EQ(row(), 3);
    EXPECT_EQ(cursor(), (CursorAt{swellsPlot(), 0}));
    const DipView expected =
        ViewDips(header, 0, 10, 5, false, state().project.referenceVoltage, evaluationState().dipThreshold);
    EXPECT_EQ(mainTitle(), expected.title);
    EXPECT_EQ(ui::popupStack(), std::vector<int>{panels().descriptionPanel});
}

TEST_F(DipsPanelTest, RightClicksChooseTheListOrTheGraphAsTarget) {
    // The list offers its text export only, a copy of the report file.
    const std::string out = tmp.file("dips.txt");
    // The host answers the next popup menu with text export and the file dialog with out as a new
    // file.
    host.answerMenu(popupmenu::kExportText);
    host.answerPath(out, ui::VAL_NEW_FILE_SELECTED);
    ui::userRightClick(dp, dipspanel::kTable, 40, 50);
    EXPECT_EQ(outputTarget(), kDipsTable);
    // For the list, only the fourth item, text export, is enabled.
    EXPECT_EQ(popupDims(), (std::vector<int>{1, 1, 1, 0, 1}));
    // The report that the analysis writes beside the header starts with the tab-separated column
    // line, and the export copies it byte for byte.
    const std::string report = readFile(fileio::headerBaseName(header) + "_1_2.tmp");
    EXPECT_EQ(report.rfind("Kind\tDate\tTime\tResidual voltage\tDuration\r\n", 0), 0u);
    EXPECT_EQ(readFile(out), report);

    // The graph offers copy, bitmap and print.
    host.answerMenu(0);
    ui::userRightClick(dp, dipspanel::kGraph, 40, 50);
    EXPECT_EQ(outputTarget(), (OutputTarget{dp, dipspanel::kGraph}));
    // The graph enables the first three items and dims the last two.
    EXPECT_EQ(popupDims(), (std::vector<int>{0, 0, 0, 1, 1}));
    ASSERT_TRUE(host.lastCall());
    EXPECT_EQ(host.lastCall()->menu.panel, dp);
    // The menu opens at the click's coordinates, 40 and 50.
    EXPECT_EQ(host.lastCall()->menu.top, 40);
    EXPECT_EQ(host.lastCall()->menu.left, 50);

    // A left click or leaving the graph makes it the target without a menu.
    for (int event : {ui::EVENT_LEFT_CLICK, ui::EVENT_LOST_FOCUS}) {
        SCOPED_TRACE(event);
        setOutputTarget(kDipsTable);
        host.clear();
        fire(dp, dipspanel::kGraph, event);
        EXPECT_EQ(outputTarget(), (OutputTarget{dp, dipspanel::kGraph}));
        EXPECT_FALSE(host.lastCall());
    }
}

TEST_F(DipsPanelTest, ClosedPanelsStayLoadedForTheResultsTable) {
    const auto reopen = [&] {
        ui::userChooseMenuItem(panels().mainMenuBar, mainmenu::kResultsTable, panels().mainPanel);
        // Reopening shows the same loaded panel as the only popup.
        EXPECT_EQ(ui::popupStack(), std::vector<int>{dp});
    };
    // Both the window close and the Close button hide the panel without unloading it, so its five
    // rows are still there after the reopen.
    ui::userClosePanel(dp);
    EXPECT_FALSE(visible(dp));
    EXPECT_TRUE(ui::popupStack().empty());
    reopen();
    ui::userPressButton(dp, dipspanel::kClose);
    EXPECT_TRUE(ui::popupStack().empty());
    reopen();
    EXPECT_EQ(kdtest::listLabels(dp, dipspanel::kTable).size(), 5u);

    // The description comes up over the panel; closing it returns there.
    ui::userPressButton(dp, dipspanel::kDescription);
    EXPECT_EQ(ui::popupStack(), (std::vector<int>{dp, panels().descriptionPanel}));
    ui::userPressButton(panels().descriptionPanel, descriptionpanel::kClose);
    EXPECT_EQ(ui::popupStack(), std::vector<int>{dp});
}

class DipsOnlyTest : public DipsPanelTest {
protected:
    // The named scenario over 0.05 hours holds only dips, so no swells plot exists.
    void SetUp() override { analyse("dips", 0.05); }
};

TEST_F(DipsOnlyTest, WithoutSwellsEveryPointIsADipRow) {
    EXPECT_EQ(swellsPlot(), 0);
    int points = 0;
    ASSERT_EQ(ui::GetPlotNumPoints(dp, dipspanel::kGraph, dipsPlot(), points), 0);
    ASSERT_GT(points, 3);
    EXPECT_EQ(kdtest::listLabels(dp, dipspanel::kTable).size(), static_cast<size_t>(points));
    // The scenario repeats its durations, so the point is taken by index.
    ui::SetGraphCursorIndex(dp, dipspanel::kGraph, 1, dipsPlot(), points - 2);
    fire(dp, dipspanel::kGraph, ui::EVENT_COMMIT);
    EXPECT_EQ(row(), points - 2);
    // Rows equal dip indexes here, so clicking row 1 marks dip point 1.
    ui::userClickItem(dp, dipspanel::kTable, 1);
    EXPECT_EQ(cursor(), (CursorAt{dipsPlot(), 1}));
}

}  // namespace
}  // namespace dipspaneltest
