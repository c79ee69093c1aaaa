// Moving through the events of an analysis: the buttons' targets, the
// single-event harmonics analysis run again for another event with the same
// quantities plotted, the dip analysis's list, the analysis-kind ring, the
// double click that starts, and the copy dialog's kinds.
#include <gtest/gtest.h>

#include "platform/list/list.h"
#include "platform/ui/graph.h"
#include "viewer/events/event_navigation.h"
#include "viewer/prepare/harmonic_record.h"
#include "views_fixture.h"

namespace viewstest {
namespace {

using namespace viewer;
using Step = EventStep;

// -99 stands for "no target", which is what an empty optional reports. c is the current event (-1
// when none is listed) and n is the event count.
TEST(EventStepTarget, ButtonsByAnalysisAndPosition) {
    constexpr int none = -99;
    const struct {
        Step step;
        // true selects the dip analysis's rules; false selects those of every other analysis.
        bool dips;
        int c, n, target;
    } cases[] = {
        // The dip analysis stops at the ends.
        {Step::First, true, 2, 4, 0},
        {Step::First, true, 0, 4, none},
        {Step::First, true, -1, 0, none},
        {Step::Back, true, 2, 4, 1},
        {Step::Back, true, 0, 4, none},
        {Step::Forward, true, 2, 4, 3},
        {Step::Forward, true, 3, 4, none},
        {Step::Forward, true, -1, 0, none},
        {Step::Last, true, 1, 4, 3},
        {Step::Last, true, 3, 4, none},
        {Step::Last, true, -1, 0, none},
        // The others clamp and do nothing when the event stays.
        {Step::First, false, 2, 4, 0},
        {Step::First, false, 0, 4, none},
        {Step::First, false, -1, 0, 0},
        {Step::Back, false, 2, 4, 1},
        {Step::Back, false, 0, 4, none},
        {Step::Back, false, -1, 4, 0},
        {Step::Forward, false, 2, 4, 3},
        {Step::Forward, false, 3, 4, none},
        {Step::Forward, false, -1, 0, none},
        {Step::Last, false, 1, 4, 3},
        {Step::Last, false, 3, 4, none},
        {Step::Last, false, -1, 0, none},
    };
    for (const auto& c : cases) {
        // An empty result means the button must leave everything as it is.
        const std::optional<int> k = eventStepTarget(c.step, c.dips, c.c, c.n);
        EXPECT_EQ(k.value_or(none), c.target)
            << static_cast<int>(c.step) << " dips " << c.dips << " c " << c.c << " n " << c.n;
    }
}

// Three r.m.s. event files cut from the project's own interval records.
class SingleEventNavigation : public ViewsTest {
protected:
    // Copies ten interval records into each of three .ev files. The copies start 20 records apart
    // in the .kdr (records 0, 20 and 40), so each event begins at a different time. The harmonics
    // analysis is then started in single-event mode over those files, and both event lists must
    // hold three rows before any test runs.
    void SetUp() override {
        const std::string header = generate(0.1, 1.0f, "harmonics");
        const std::string base = fileio::headerBaseName(header);
        std::vector<unsigned char> kdr;
        ASSERT_TRUE(fileio::ReadWholeFile(kd::numberedFile(base, 0, ".kdr"), kdr));
        for (int e = 0; e < 3; ++e) {
            // The offset is in bytes: e * 20 records times the record size.
            const auto from = kdr.begin() + static_cast<long>(e * 20 * kd::kIntervalRecordSize);
            writeBytes(kd::numberedFile(base, e, ".ev"),
                       std::vector<uint8_t>(from, from + static_cast<long>(10 * kd::kIntervalRecordSize)));
        }
        open(header);
        chooseKind(AnalysisHarmonics);
        ui::SetCtrlVal(analysis(), analysispanel::kSingleEvent, 1);
        fire(analysis(), analysispanel::kSingleEvent, ui::EVENT_VAL_CHANGED);
        // Three rows here show that turning on single-event mode listed all three event files.
        ASSERT_EQ(labels(analysis(), analysispanel::kEventFiles).size(), 3u);
        ASSERT_EQ(fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT), 0);
        ASSERT_EQ(labels(mainPanel(), mainpanel::kEventList).size(), 3u);
    }

    // Checks the plot item, selects it and commits, as a user's click would, so the view plots
    // that quantity.
    void plot(int position) {
        ui::CheckListItem(mainPanel(), mainpanel::kPlotItems, position, 1);
        ui::SetCtrlIndex(mainPanel(), mainpanel::kPlotItems, position);
        fire(mainPanel(), mainpanel::kPlotItems, ui::EVENT_COMMIT);
    }

    // The analysis panel's selected event file is the event whose records are loaded.
    int eventShown() {
        int index = -1;
        ui::GetCtrlIndex(analysis(), analysispanel::kEventFiles, index);
        return index;
    }

    // Returns the positions of the checked plot items in ascending order, whatever order they were
    // checked in.
    std::vector<int> checked() {
        std::vector<int> out;
        int n = 0;
        ui::GetNumListItems(mainPanel(), mainpanel::kPlotItems, n);
        for (int i = 0; i < n; ++i) {
            int c = 0;
            ui::IsListItemChecked(mainPanel(), mainpanel::kPlotItems, i, c);
            if (c) out.push_back(i);
        }
        return out;
    }

    // Reads the time of the record at index 1 of the current record list, so a change of event
    // shows up as a change of time.
    int32_t firstRecordTime() {
        HarmonicRecord r;
        EXPECT_EQ(lst::ListGet(state().analysis.recordList, r, 1), lst::LIST_OK);
        return r.time;
    }
};

// Items are plotted 5 first, then 2, yet after moving on they are re-plotted in position order.
// That is why item 5's plot number ends up above item 2's.
TEST_F(SingleEventNavigation, AnotherEventIsAnalysedAndPlottedAgain) {
    plot(5);
    plot(2);
    const int32_t timeOfEvent0 = firstRecordTime();
    fire(mainPanel(), mainpanel::kForwardEvent, ui::EVENT_COMMIT);
    EXPECT_EQ(eventShown(), 1);
    EXPECT_NE(firstRecordTime(), timeOfEvent0);
    EXPECT_EQ(checked(), (std::vector<int>{2, 5}));
    const PlotItemState& items = state().plotItems;
    ASSERT_GT(items.plotItemPlot[2], 0);
    EXPECT_GT(items.plotItemPlot[5], items.plotItemPlot[2]);  // plotted again in position order
    // Positions that were never checked keep no plot.
    for (int i : {0, 1, 3, 4, 6}) EXPECT_EQ(items.plotItemPlot[static_cast<size_t>(i)], 0) << i;
    int index = -1;
    ui::GetCtrlIndex(mainPanel(), mainpanel::kEventList, index);
    EXPECT_EQ(index, 1);

    // Selecting row 0 in the main event list (a value change, not a commit) runs event 0 again.
    // Its first record time matches the first run, and the checked items are kept.
    fire(mainPanel(), mainpanel::kLastEvent, ui::EVENT_COMMIT);
    EXPECT_EQ(eventShown(), 2);
    ui::SetCtrlIndex(mainPanel(), mainpanel::kEventList, 0);
    fire(mainPanel(), mainpanel::kEventList, ui::EVENT_VAL_CHANGED);
    EXPECT_EQ(eventShown(), 0);
    EXPECT_EQ(firstRecordTime(), timeOfEvent0);
    EXPECT_EQ(checked(), (std::vector<int>{2, 5}));
}

// Comparing the record list's address shows whether the analysis ran again. At the first event,
// Back and First keep the same list. At the last event, Forward and Last keep the same list too.
TEST_F(SingleEventNavigation, EndsLeaveEverythingUnchanged) {
    const lst::ItemList* first = state().analysis.recordList.get();
    for (int button : {mainpanel::kBackEvent, mainpanel::kFirstEvent}) {
        fire(mainPanel(), button, ui::EVENT_COMMIT);
        EXPECT_EQ(state().analysis.recordList.get(), first);
    }
    fire(mainPanel(), mainpanel::kLastEvent, ui::EVENT_COMMIT);
    const lst::ItemList* last = state().analysis.recordList.get();
    // Last does run again here, so a new list replaces the first one.
    EXPECT_NE(last, first);
    for (int button : {mainpanel::kForwardEvent, mainpanel::kLastEvent}) {
        fire(mainPanel(), button, ui::EVENT_COMMIT);
        EXPECT_EQ(state().analysis.recordList.get(), last);
        EXPECT_EQ(eventShown(), 2);
    }
    // A button's other events do nothing.
    fire(mainPanel(), mainpanel::kFirstEvent, ui::EVENT_LEFT_CLICK);
    EXPECT_EQ(eventShown(), 2);
}

// Clearing the event list leaves no current event, so Back targets event 0, as the non-dip cases
// with c = -1 show. Starting the analysis fills the list again.
TEST_F(SingleEventNavigation, BackWithNoEventListedShowsTheFirst) {
    fire(mainPanel(), mainpanel::kLastEvent, ui::EVENT_COMMIT);
    ui::ClearListCtrl(mainPanel(), mainpanel::kEventList);
    fire(mainPanel(), mainpanel::kBackEvent, ui::EVENT_COMMIT);
    EXPECT_EQ(eventShown(), 0);
    EXPECT_EQ(labels(mainPanel(), mainpanel::kEventList).size(), 3u);  // refilled by the start
}

// Single-event mode is turned off first, so the restart covers the whole window rather than one
// event file.
TEST_F(SingleEventNavigation, KindRingRestartsAndDoubleClickStarts) {
    // The main panel's ring restarts with the unbalance analysis over the whole window.
    ui::SetCtrlVal(analysis(), analysispanel::kSingleEvent, 0);
    int unbalance = -1;
    ui::GetIndexFromValue(mainPanel(), mainpanel::kAnalysisKind, unbalance, AnalysisUnbalance);
    ui::SetCtrlIndex(mainPanel(), mainpanel::kAnalysisKind, unbalance);
    fire(mainPanel(), mainpanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
    int kind = -1;
    ui::GetCtrlVal(analysis(), analysispanel::kAnalysisKind, kind);
    EXPECT_EQ(kind, AnalysisUnbalance);
    EXPECT_EQ(state().analysis.analysisKind, AnalysisUnbalance);
    // A vector panel opening shows that the unbalance analysis ran.
    EXPECT_GT(panels().vectorPanel, 0);

    // A double click on the event list starts the kind chosen.
    chooseKind(AnalysisHarmonics);
    ui::SetCtrlVal(analysis(), analysispanel::kSingleEvent, 1);
    fire(analysis(), analysispanel::kSingleEvent, ui::EVENT_VAL_CHANGED);
    ui::SetCtrlIndex(analysis(), analysispanel::kEventFiles, 2);
    // A single click only selects a row; the kind stays unbalance until the double click starts
    // the harmonics analysis on event 2.
    fire(analysis(), analysispanel::kEventFiles, ui::EVENT_LEFT_CLICK);
    EXPECT_EQ(state().analysis.analysisKind, AnalysisUnbalance);
    fire(analysis(), analysispanel::kEventFiles, ui::EVENT_LEFT_DOUBLE_CLICK);
    EXPECT_EQ(state().analysis.analysisKind, AnalysisHarmonics);
    int index = -1;
    ui::GetCtrlIndex(mainPanel(), mainpanel::kEventList, index);
    EXPECT_EQ(index, 2);
}

// Three timed events (dip, swell, dip) in a generated project give the dip analysis three rows.
// Replacing the cbDipDescr callback records which row of the dips panel each double click reached.
class DipNavigation : public ViewsTest {
protected:
    std::vector<int> described;  // DipsPanel indexes the double click saw

    void SetUp() override {
        tmp.write("events.txt", std::string("power_on = 2024-03-04 00:00:00\n"
                                            "dip = 300.5, 0.1, 60, 1\n"
                                            "swell = 600.5, 0.2, 115, 2\n"
                                            "dip = 900.5, 0.1, 70, 1\n"));
        open(generate(0.3, 1.0f, tmp.file("events.txt")));
        // The time window is restored before the dip analysis starts.
        fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
        ASSERT_EQ(start(AnalysisDips), 0);
        ASSERT_EQ(labels(mainPanel(), mainpanel::kEventList).size(), 3u);
        ui::registerCallback("cbDipDescr", [this](int panel, int control, int event, void*, int, int) {
            int index = -1;
            ui::GetCtrlIndex(panel, control, index);
            if (event == ui::EVENT_LEFT_DOUBLE_CLICK) described.push_back(index);
            return 0;
        });
    }

    int current() {
        int index = -1;
        ui::GetCtrlIndex(mainPanel(), mainpanel::kEventList, index);
        return index;
    }
};

// Each button press that moves the list fires one double click on the dips panel at the new row.
// Presses at an end add nothing, so `described` only grows on a real move, and the last move
// leaves the dips table on row 1.
TEST_F(DipNavigation, ButtonsMoveTheListAndDrawThroughTheDipsPanel) {
    ui::SetCtrlIndex(mainPanel(), mainpanel::kEventList, 1);
    const struct {
        int button, index;
        std::vector<int> described;
    } steps[] = {
        {mainpanel::kForwardEvent, 2, {2}},    {mainpanel::kForwardEvent, 2, {2}},
        {mainpanel::kLastEvent, 2, {2}},       {mainpanel::kFirstEvent, 0, {2, 0}},
        {mainpanel::kBackEvent, 0, {2, 0}},    {mainpanel::kFirstEvent, 0, {2, 0}},
        {mainpanel::kLastEvent, 2, {2, 0, 2}}, {mainpanel::kBackEvent, 1, {2, 0, 2, 1}},
    };
    for (const auto& s : steps) {
        fire(mainPanel(), s.button, ui::EVENT_COMMIT);
        EXPECT_EQ(current(), s.index) << s.button;
        EXPECT_EQ(described, s.described) << s.button;
    }
    int dipsIndex = -1;
    ui::GetCtrlIndex(panels().dipsPanel, dipspanel::kTable, dipsIndex);
    EXPECT_EQ(dipsIndex, 1);
}

// The table below shows that checking item 1 also checks item 0, while item 2 stays independent.
// After items 0 and 1 are unchecked, a commit leaves just item 2 checked.
TEST_F(ViewsTest, KindsChecklistKeepsTheRmsValuesWithTheHalfWaves) {
    startEmpty();
    const int panel = ui::LoadPanel(0, kViewerResourceFile, kCopyContentsPanelId);
    ASSERT_GT(panel, 0);
    const auto checkedItems = [&] {
        std::vector<int> out;
        // Only the first five items are read.
        for (int i = 0; i < 5; ++i) {
            int c = 0;
            ui::IsListItemChecked(panel, copycontentspanel::kKinds, i, c);
            out.push_back(c);
        }
        return out;
    };
    ui::CheckListItem(panel, copycontentspanel::kKinds, 2, 1);
    fire(panel, copycontentspanel::kKinds, ui::EVENT_COMMIT);
    EXPECT_EQ(checkedItems(), (std::vector<int>{0, 0, 1, 0, 0}));
    ui::CheckListItem(panel, copycontentspanel::kKinds, 1, 1);
    fire(panel, copycontentspanel::kKinds, ui::EVENT_VAL_CHANGED);
    EXPECT_EQ(checkedItems(), (std::vector<int>{1, 1, 1, 0, 0}));
    ui::CheckListItem(panel, copycontentspanel::kKinds, 1, 0);
    ui::CheckListItem(panel, copycontentspanel::kKinds, 0, 0);
    fire(panel, copycontentspanel::kKinds, ui::EVENT_COMMIT);
    EXPECT_EQ(checkedItems(), (std::vector<int>{0, 0, 1, 0, 0}));
}

}  // namespace
}  // namespace viewstest
