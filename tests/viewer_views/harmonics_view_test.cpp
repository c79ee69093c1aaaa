// The harmonics bar chart: bar positions per phase choice, and the view of a
// harmonics analysis over a generated project with its slider, switch, phase
// ring, title insertion and closing.
#include <gtest/gtest.h>

#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/graph.h"
#include "platform/ui/menus.h"
#include "platform/ui/view.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/views/harmonic_bars.h"
#include "viewer/views/view_records.h"
#include "views_fixture.h"

namespace viewstest {
namespace {

using namespace viewer;

// Builds a record where every bar value names its own source. The voltage of phase p (0-based) at
// order k (0-based) is 100(p+1)+k+1, so phase 1 order 1 is 101 and phase 3 order 40 is 340. Each
// current is the negated voltage, so a negative value shows the current was picked.
HarmonicRecord numberedHarmonics() {
    HarmonicRecord r;
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 40; ++k) {
            r.Uharm[p][k] = static_cast<float>(100 * (p + 1) + k + 1);
            r.Iharm[p][k] = -r.Uharm[p][k];
        }
    return r;
}

// With kAllPhases, harmonicBars gives three series of 120 bars each, coloured red, blue and green
// for phases 1 to 3. Phase j puts order k at X = 3k + j and zero in the other two slots of each
// triplet, so the three phases of one order stand next to each other.
TEST(HarmonicBars, AllPhasesStandSideBySidePerOrder) {
    const std::vector<HarmonicBarSeries> s = harmonicBars(numberedHarmonics(), 0, kAllPhases);
    ASSERT_EQ(s.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        const HarmonicBarSeries& series = s[static_cast<size_t>(j)];
        EXPECT_EQ(series.colour, (std::array<int, 3>{0xFF0000, 0x0000FF, 0x00FF00})[static_cast<size_t>(j)]);
        ASSERT_EQ(series.y.size(), 120u);
        EXPECT_EQ(series.x.front(), 0.0f);
        EXPECT_EQ(series.x.back(), 119.0f);
        for (int x = 0; x < 120; ++x) {
            // x / 3 is the zero-based order and x % 3 the phase that owns the slot. For example, x
            // = 13 is order 5 in phase 2's slot, so only series 1 holds 205 there.
            const float expected = x % 3 == j ? static_cast<float>(100 * (j + 1) + x / 3 + 1) : 0.0f;
            EXPECT_EQ(series.y[static_cast<size_t>(x)], expected) << j << " " << x;
        }
    }
    // Order 1 at X 0, 1, 2 and order 40 at X 117, 118, 119.
    EXPECT_EQ(s[0].y[0], 101.0f);
    EXPECT_EQ(s[1].y[1], 201.0f);
    EXPECT_EQ(s[2].y[119], 340.0f);
}

// A single phase, numbered 1 to 3, gives one series of 40 bars at X = 1, 4, …, 118. That is the
// middle slot of each triplet, since 1 + 3·39 = 118. Current 1 takes Iharm, so the values turn
// negative. The colour follows the phase whatever the quantity.
TEST(HarmonicBars, OnePhaseAndTheCurrents) {
    const struct {
        int current, phase;
        float order1, order40;
        int colour;
    } cases[] = {
        {0, 1, 101, 140, 0xFF0000},
        {0, 3, 301, 340, 0x00FF00},
        {1, 2, -201, -240, 0x0000FF},
    };
    for (const auto& c : cases) {
        const std::vector<HarmonicBarSeries> s = harmonicBars(numberedHarmonics(), c.current, c.phase);
        ASSERT_EQ(s.size(), 1u);
        ASSERT_EQ(s[0].x.size(), 40u);
        EXPECT_EQ(s[0].x[0], 1.0f);
        EXPECT_EQ(s[0].x[39], 118.0f);
        EXPECT_EQ(s[0].y[0], c.order1);
        EXPECT_EQ(s[0].y[39], c.order40);
        EXPECT_EQ(s[0].colour, c.colour);
    }
    // Phase numbers outside 1..3 that are not kAllPhases, such as 0 or 5, yield no series at all.
    EXPECT_TRUE(harmonicBars(numberedHarmonics(), 0, 0).empty());
    EXPECT_TRUE(harmonicBars(numberedHarmonics(), 0, 5).empty());
}

// viewRecordPosition turns a zero-based slider value into a one-based list position, clamped to
// 1..count. For example, 2 of 5 gives 3, −3 gives 1 and 9 gives 5. The largest int still lands on
// the last record. An empty list gives no position.
TEST(ViewRecordPosition, EverySliderValueOfTheRangeReachesItsRecord) {
    const struct {
        int value;
        size_t count;
        int position;
    } cases[] = {{0, 5, 1}, {4, 5, 5}, {2, 5, 3}, {-3, 5, 1}, {9, 5, 5}, {0, 1, 1}, {2147483647, 3, 3}};
    for (const auto& c : cases) EXPECT_EQ(viewRecordPosition(c.value, c.count), c.position) << c.value;
    EXPECT_FALSE(viewRecordPosition(0, 0));
}

// Opens a generated "harmonics" project, restores the full time span and runs a harmonics analysis
// at the 60 resolution. It then keeps the harmonics panel and the record count, which must be at
// least 20 so the slider has a range to move over.
class HarmonicsView : public ViewsTest {
protected:
    int view = 0;
    size_t count = 0;

    void SetUp() override {
        open(generate(0.5, 10.0f, "harmonics"));
        state().project.measurementPlace = "Substation";
        fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
        chooseKind(AnalysisHarmonics);
        int minute = -1;
        // Looks up the list index whose value is 60.0, because SetCtrlIndex takes an index and not
        // a value.
        ui::GetIndexFromValue(analysis(), analysispanel::kResolution, minute, 60.0);
        ui::SetCtrlIndex(analysis(), analysispanel::kResolution, minute);
        ASSERT_EQ(fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT), 0);
        view = panels().harmonicsPanel;
        ASSERT_GT(view, 0);
        count = lst::ListNumItems(state().analysis.recordList);
        ASSERT_GE(count, 20u);
    }

    // Positions are one-based as in the list library: record(1) is the first record and
    // record(count) is the last.
    HarmonicRecord record(int position) {
        HarmonicRecord r;
        EXPECT_EQ(lst::ListGet(state().analysis.recordList, r, position), lst::LIST_OK);
        return r;
    }

    std::vector<ui::Plot> plots() { return ui::snapshotControl(view, harmonicspanel::kGraph)->graph.plots; }

    // Setting a value alone runs no callback. Firing EVENT_VAL_CHANGED afterwards makes the view
    // react as it would to a user's change.
    void set(int control, int value) {
        ui::SetCtrlVal(view, control, value);
        fire(view, control, ui::EVENT_VAL_CHANGED);
    }
};

TEST_F(HarmonicsView, SliderSwitchAndPhaseRedrawTheChosenRecord) {
    using namespace harmonicspanel;
    EXPECT_EQ(ui::snapshotPanel(view)->visible, true);
    int min = -1, max = -1;
    ui::GetCtrlAttribute(view, kSlider, ui::ATTR_MIN_VALUE, min);
    ui::GetCtrlAttribute(view, kSlider, ui::ATTR_MAX_VALUE, max);
    EXPECT_EQ(min, 0);
    // The slider runs from 0 to count − 1, so slider value v shows record v + 1.
    EXPECT_EQ(max, static_cast<int>(count) - 1);

    // The start shows the first record, phase 1, voltages.
    const HarmonicRecord first = record(1);
    EXPECT_EQ(text(view, kShownTime), recordTimeText(first.date, first.time));
    EXPECT_EQ(text(view, kShownTime), text(view, kFirstTime));
    // The title is the measurement place, then ". Harmonics spectrum,", two spaces and the shown
    // time.
    EXPECT_EQ(label(view, kGraph), "Substation. Harmonics spectrum,  " + text(view, kShownTime));
    std::vector<ui::Plot> p = plots();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].plotStyle, ui::VAL_VERTICAL_BAR);
    EXPECT_EQ(p[0].color, 0xFF0000);
    // Index 4 is order 5, drawn at X = 1 + 3·4 = 13 by the single-phase layout.
    EXPECT_EQ((*p[0].x)[4], 13.0);
    EXPECT_FLOAT_EQ(static_cast<float>((*p[0].y)[4]), first.Uharm[0][4]);
    // Guards the comparison above against matching only because both values are zero.
    EXPECT_GT(first.Uharm[0][4], 1.0f);  // the fifth harmonic is there to see

    // Currents of the same record, under their own axis name.
    set(kCurrent, 1);
    std::string yName;
    ui::GetCtrlAttribute(view, kGraph, ui::ATTR_YNAME, yName);
    // Switching the quantity also renames the Y axis; switching back restores "U / V".
    EXPECT_EQ(yName, "I / A");
    p = plots();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>((*p[0].y)[4]), first.Iharm[0][4]);
    set(kCurrent, 0);
    ui::GetCtrlAttribute(view, kGraph, ui::ATTR_YNAME, yName);
    EXPECT_EQ(yName, "U / V");

    // All phases, then the last record.
    set(kPhase, kAllPhases);
    p = plots();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[2].color, 0x00FF00);
    // Index 3·4 + 2 = 14 is order 5 in phase 3's slot. Index 13 belongs to phase 2, so phase 3's
    // series holds 0 there.
    EXPECT_FLOAT_EQ(static_cast<float>((*p[2].y)[3 * 4 + 2]), first.Uharm[2][4]);
    EXPECT_EQ((*p[2].y)[3 * 4 + 1], 0.0);
    set(kSlider, static_cast<int>(count) - 1);
    const HarmonicRecord last = record(static_cast<int>(count));
    EXPECT_EQ(text(view, kShownTime), text(view, kLastTime));
    EXPECT_FLOAT_EQ(static_cast<float>((*plots()[1].y)[3 * 4 + 1]), last.Uharm[1][4]);
}

// Each commit on the insert control appends " at " and the shown time again, with no check for an
// earlier insertion. A value-changed event on the same control leaves the title alone.
TEST_F(HarmonicsView, InsertAppendsTheTimeOnEveryClick) {
    using namespace harmonicspanel;
    const std::string title = label(view, kGraph);
    const std::string when = text(view, kShownTime);
    fire(view, kInsertPlot, ui::EVENT_COMMIT);
    fire(view, kInsertPlot, ui::EVENT_COMMIT);
    EXPECT_EQ(label(view, kGraph), title + " at " + when + " at " + when);
    fire(view, kInsertPlot, ui::EVENT_VAL_CHANGED);
    EXPECT_EQ(label(view, kGraph), title + " at " + when + " at " + when);
}

// Closing hides the panel but keeps the very same record list object, so the result-view menu item
// can show it again without a new analysis.
TEST_F(HarmonicsView, ClosingHidesTheViewAndTheMenuShowsItAgain) {
    const lst::ItemList* records = state().analysis.recordList.get();
    int result = 0;
    ui::CallPanelCallback(view, ui::EVENT_CLOSE, 0, 0, &result);
    EXPECT_EQ(ui::snapshotPanel(view)->visible, false);
    EXPECT_EQ(state().analysis.recordList.get(), records);
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kResultView, mainPanel());
    EXPECT_EQ(ui::snapshotPanel(view)->visible, true);
}

// While the online view is on, closing ends it. The flag is reset, the record list dropped, the
// panel discarded and its id zeroed, and the analysis panel is back on top of the popup stack.
TEST_F(HarmonicsView, ClosingDuringTheOnlineViewEndsIt) {
    state().analysis.onlineView = 1;
    int result = 0;
    ui::CallPanelCallback(view, ui::EVENT_CLOSE, 0, 0, &result);
    EXPECT_EQ(state().analysis.onlineView, 0);
    EXPECT_FALSE(state().analysis.recordList);
    EXPECT_FALSE(ui::snapshotPanel(view));
    EXPECT_EQ(panels().harmonicsPanel, 0);
    ASSERT_FALSE(ui::popupStack().empty());
    EXPECT_EQ(ui::popupStack().back(), analysis());
}

}  // namespace
}  // namespace viewstest
