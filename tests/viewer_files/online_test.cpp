// The online view of a running recording.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "platform/list/list.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/view.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "tests/viewer_files/files_fixture.h"
#include "viewer/online/activity_reader.h"
#include "viewer/online/online_records.h"
#include "viewer/open/load_project.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/symmetrical_components.h"

namespace filestest {
namespace {

using namespace viewer;

// An activity record whose values tell it apart: value i is seed + i / 1000.
kd::IntervalRecord activityRecord(int seed) {
    kd::IntervalRecord r;
    r.header.date = kd::makeDateWord(2024, 3, 4);
    // The seconds are seed modulo 60, so seeds 7 and 67 share a time stamp while their values
    // still differ.
    r.header.time = kd::makeTimeWord(12, 0, seed % 60);
    // Value i is seed plus i/1000: seed 7 gives v[0] = 7.0 and v[278] = 7.278, so both ends of a
    // record carry its seed, which shown() relies on.
    for (size_t i = 0; i < kd::kMeasuredValueCount; ++i)
        r.values.v[i] = static_cast<float>(seed) + static_cast<float>(i) / 1000.0f;
    return r;
}

// Checks where each field of the spectrum and vector records is taken from in the flat value array
// of one activity record.
TEST(OnlineRecords, TheActivityRecordBecomesOneSpectrumOrVectorRecord) {
    kd::IntervalRecord a = activityRecord(7);
    const HarmonicRecord h = onlineHarmonicRecord(a);
    EXPECT_EQ(h.date, a.header.date);
    EXPECT_EQ(h.time, a.header.time);
    EXPECT_EQ(h.U[3], a.values.v[3]);
    EXPECT_EQ(h.I[0], a.values.v[4]);
    EXPECT_EQ(h.Uthd[2], a.values.v[25]);
    EXPECT_EQ(h.Ithd[0], a.values.v[26]);
    EXPECT_EQ(h.f, a.values.v[8]);
    // Harmonic index k of phase p sits at 39 + 40*p + k for voltage and 159 + 40*p + k for
    // current: voltage phase 1, index 4 is v[83], and current phase 2, index 39 is v[278], the
    // last value shown() reads.
    EXPECT_EQ(h.Uharm[1][4], a.values.v[39 + 40 * 1 + 5 - 1]);
    EXPECT_EQ(h.Iharm[2][39], a.values.v[159 + 40 * 2 + 40 - 1]);

    // Angles go in as radians and must come out in degrees: pi/2 gives 90; current angles are the
    // negatives, so their signs must survive the conversion too.
    const double angles[] = {0, std::numbers::pi / 2, std::numbers::pi};
    for (int p = 0; p < 3; ++p) {
        a.values.v[kd::kVoltageAngle + p] = static_cast<float>(angles[p]);
        a.values.v[kd::kCurrentAngle + p] = static_cast<float>(-angles[p]);
    }
    const UnbalanceRecord u = onlineUnbalanceRecord(a);
    const float degrees[] = {0, 90, 180};
    for (int p = 0; p < 3; ++p) {
        // The tolerance absorbs the float rounding of pi times 180 over pi.
        EXPECT_NEAR(u.phiU[p], degrees[p], 1e-4) << p;
        EXPECT_NEAR(u.phiI[p], -degrees[p], 1e-4) << p;
        EXPECT_EQ(u.U[p], a.values.v[p]);
        EXPECT_EQ(u.I[p], a.values.v[4 + p]);
    }
    // The components come from the helper every view uses.
    UnbalanceRecord expected;
    // The online record's symmetrical components must match this shared helper's result exactly,
    // not just closely.
    CalculateRecordedUnbalance(expected, a);
    EXPECT_EQ(u.Upos, expected.Upos);
    EXPECT_EQ(u.unbalance, expected.unbalance);
    EXPECT_EQ(u.U12, expected.U12);
    EXPECT_EQ(u.f, a.values.v[8]);
    EXPECT_EQ(u.date, a.header.date);
}

// Each test here opens a running project, starts the online view through the analysis panel and
// drives it with timer ticks.
struct OnlineTest : FilesTest {
    std::string act;
    std::vector<int> sliderEvents;

    OnlineTest() {
        start();
        // Both slider callbacks only record their event codes, so a test can see whether a tick
        // moved the view's slider.
        for (const char* slider : {"cbHarmSlider", "cbUnbalanceSlider"})
            ui::registerCallback(slider, [this](int, int, int event, void*, int, int) {
                sliderEvents.push_back(event);
                return 0;
            });
    }
    // Resets the activity read hook to empty so a hook installed in one test is not left set for
    // the next.
    ~OnlineTest() override { setActivityReadHook({}); }

    // A running project on the logger's drive, opened in place.
    void openRunning(int interfaceType = 2) {
        kd::ProjectHeader h = header(interfaceType, "run", 0);
        // A non-zero running status marks the recording as still running, which the online view
        // needs.
        h.runningStatus = 1;
        const std::string hdr = writeHeader(tmp.path(), "run", h);
        const std::vector<uint8_t> record = kd::toBytes(activityRecord(1));
        std::vector<uint8_t> part;
        // Part 0 holds three copies of the seed 1 record, each a whole record, so the project
        // loads with data.
        for (int i = 0; i < 3; ++i) part.insert(part.end(), record.begin(), record.end());
        ASSERT_TRUE(fileio::WriteWholeFile(tmp.file("run_0.kdr"), part.data(), part.size()));
        act = tmp.file("run.act");
        // The activity file starts with one whole record of seed 1, the record the first tick is
        // expected to show.
        writeActivity(activityRecord(1));
        state().project.projectPath = hdr;
        // LoadInPlace opens the project where it lies; it must return 0 before any tick is tried.
        ASSERT_EQ(loadKDProject(hdr, LoadInPlace), 0);
    }
    void writeActivity(const kd::IntervalRecord& r) {
        const std::vector<uint8_t> bytes = kd::toBytes(r);
        ASSERT_TRUE(fileio::WriteWholeFile(act, bytes.data(), bytes.size()));
    }
    // Writes part of a record in place, as a writer in the middle of its write.
    void writePart(const kd::IntervalRecord& r, size_t from, size_t to) {
        const std::vector<uint8_t> bytes = kd::toBytes(r);
        // Opened as is and not rewritten whole, so the bytes outside [from, to) keep the old
        // record and the file can hold halves of two records.
        const int h = fileio::OpenFile(act, fileio::VAL_READ_WRITE, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
        ASSERT_GE(h, 0);
        const auto at = static_cast<long long>(from);
        EXPECT_EQ(fileio::SetFilePtr(h, at, fileio::VAL_FROM_START), at);
        EXPECT_EQ(fileio::WriteFile(h, bytes.data() + from, static_cast<long>(to - from)),
                  static_cast<long>(to - from));
        EXPECT_EQ(fileio::CloseFile(h), 0);
    }

    int startView(int kind) {
        // The kind is set on the control first, because the online view button's commit callback
        // reads it from there.
        ui::SetCtrlVal(panels().analysisPanel, analysispanel::kAnalysisKind, kind);
        int result = 0;
        // The callback's return value comes back through result: 0 for a view started or a kind
        // passed over.
        ui::CallCtrlCallback(panels().analysisPanel, analysispanel::kOnlineView, ui::EVENT_COMMIT, 0, 0, &result);
        return result;
    }
    int tick() {
        int result = 0;
        // One timer tick on the main panel is one refresh of the online view; its result is
        // returned to the test.
        ui::CallCtrlCallback(panels().mainPanel, mainpanel::kTimer, ui::EVENT_TIMER_TICK, 0, 0, &result);
        return result;
    }
    // The seed of the one record shown: -1 for none, -2 for a record mixed
    // from two (its first and its last value disagree).
    int shown() {
        const lst::ListType& list = state().analysis.recordList;
        // Exactly one item is expected: an online view keeps a single record, so any other count
        // reads as none shown.
        if (lst::ListNumItems(list) != 1) return -1;
        HarmonicRecord h;
        // The list is indexed from 1.
        lst::ListGet(list, h, 1);
        const long first = std::lround(h.U[0]);
        // Iharm[2][39] is v[278], seed plus 0.278, so subtracting 0.278 gives the seed back; a
        // record torn between seeds 10 and 11 gives first 10 and last 11, hence -2.
        const long last = std::lround(h.Iharm[2][39] - 0.278f);  // value 278
        return first == last ? static_cast<int>(first) : -2;
    }
};

TEST_F(OnlineTest, EachTickShowsTheLatestActivityRecordInTheOneRecordOfTheList) {
    openRunning();
    ASSERT_TRUE(state().project.activityFile.isOpen());
    // The analysis panel is shown as a popup so the test can check that starting the view takes it
    // down.
    ui::InstallPopup(panels().analysisPanel);
    ASSERT_EQ(startView(AnalysisHarmonics), 0);
    EXPECT_EQ(state().analysis.onlineView, 1);
    EXPECT_EQ(state().analysis.analysisKind, AnalysisHarmonics);
    ASSERT_GT(panels().harmonicsPanel, 0);
    EXPECT_EQ(ui::snapshotPanel(panels().harmonicsPanel)->visible, true);
    EXPECT_TRUE(ui::popupStack().empty());  // the analysis panel gave way
    // The list is sized for spectrum records because the harmonics kind was chosen.
    EXPECT_EQ(lst::ListGetItemSize(state().analysis.recordList), kHarmonicRecordSize);

    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(shown(), 1);
    writeActivity(activityRecord(2));
    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(shown(), 2);
    // One value-changed slider event per tick: the two ticks each moved the slider.
    EXPECT_EQ(sliderEvents, (std::vector<int>{ui::EVENT_VAL_CHANGED, ui::EVENT_VAL_CHANGED}));
    int slider = -1;
    ui::GetCtrlVal(panels().harmonicsPanel, harmonicspanel::kSlider, slider);
    // The slider stays at 0, the one record in the list.
    EXPECT_EQ(slider, 0);
    // The tick also copies the latest activity record into the project's current record.
    EXPECT_EQ(state().project.currentRecord.values.v[0], 2.0f);

    // Closed: the next tick changes nothing.
    state().analysis.onlineView = 0;
    // Seed 3 is written but not shown, proving the tick looked at the online flag before reading.
    writeActivity(activityRecord(3));
    tick();
    EXPECT_EQ(shown(), 2);
}

TEST_F(OnlineTest, TheUnbalanceViewShowsAnglesInDegrees) {
    openRunning();
    ASSERT_EQ(startView(AnalysisUnbalance), 0);
    ASSERT_GT(panels().vectorPanel, 0);
    kd::IntervalRecord r = activityRecord(4);
    // Phase 2's voltage angle of pi/2 radians should show as 90 degrees.
    r.values.v[kd::kVoltageAngle + 1] = static_cast<float>(std::numbers::pi / 2);
    writeActivity(r);
    tick();
    ASSERT_EQ(lst::ListNumItems(state().analysis.recordList), 1u);
    UnbalanceRecord u;
    lst::ListGet(state().analysis.recordList, u, 1);
    EXPECT_NEAR(u.phiU[1], 90.0f, 1e-4);
    // U[0] is v[0], which is the seed, 4.
    EXPECT_EQ(u.U[0], 4.0f);
}

TEST_F(OnlineTest, OtherKindsOpenNothingAndProjectsWithoutActivityShowNothing) {
    openRunning();
    const size_t panelsBefore = ui::panelHandles().size();
    // EN 50160 has no online view: the kind is stored, but the flag stays 0 and no panel is
    // loaded.
    EXPECT_EQ(startView(AnalysisEN50160), 0);
    EXPECT_EQ(state().analysis.analysisKind, AnalysisEN50160);
    EXPECT_EQ(state().analysis.onlineView, 0);
    EXPECT_EQ(ui::panelHandles().size(), panelsBefore);

    // A copy has no activity file open: ticks do nothing.
    state().project.activityFile.close();
    startView(AnalysisHarmonics);
    EXPECT_EQ(tick(), 0);
    EXPECT_EQ(lst::ListNumItems(state().analysis.recordList), 0u);
}

TEST_F(OnlineTest, AnAnalysisStartedSinceEndsTheView) {
    openRunning();
    startView(AnalysisHarmonics);
    tick();
    // The launcher replaces the record list with its own.
    lst::ListDispose(state().analysis.recordList);
    state().analysis.recordList = lst::ListCreate(kHarmonicRecordSize);
    tick();
    // The tick ends the online view and leaves the new list empty instead of filling it.
    EXPECT_EQ(state().analysis.onlineView, 0);
    EXPECT_EQ(lst::ListNumItems(state().analysis.recordList), 0u);
}

TEST_F(OnlineTest, ARecordBeingWrittenOrDamagedLeavesThePreviousView) {
    openRunning();
    startView(AnalysisHarmonics);
    tick();
    ASSERT_EQ(shown(), 1);
    // Half a record: the torn cases write each half in a separate step, between the view's reads.
    const size_t half = kd::kIntervalRecordSize / 2;
    struct Case {
        const char* name;
        // Installed as the read hook; n counts the reads within one tick, starting at 0.
        std::function<void(int)> writer;  // before read n of a tick
        std::function<void()> before;     // before the tick
        int result;
        int shownAfter;
    } cases[] = {
        {"torn, then whole",
         [&](int n) {
             // The first read sees seed 5's first half over seed 1's second; the second read sees
             // all of seed 5, which is then shown.
             if (n == 0) writePart(activityRecord(5), 0, half);
             if (n == 1) writePart(activityRecord(5), half, kd::kIntervalRecordSize);
         },
         {},
         0,
         5},
        {"rewritten at every read",
         [&](int n) { writePart(activityRecord(10 + n), n % 2 ? half : 0, n % 2 ? kd::kIntervalRecordSize : half); },
         {},
         0,
         5},
        {"cut short", {}, [&] { tmp.write("run.act", std::vector<unsigned char>(500, 1)); }, 0, 5},
        {"no valid date",
         {},
         [&] {
             kd::IntervalRecord r = activityRecord(7);
             // A date word of -1 is rejected: the view keeps seed 5.
             r.header.date = -1;
             writeActivity(r);
         },
         0,
         5},
        {"gone", {}, [&] { fileio::DeleteFile(act); }, -1, 5},
        {"back again", {}, [&] { writeActivity(activityRecord(8)); }, 0, 8},
    };
    // The cases run in order on one open view, each starting from the record the case before left
    // shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before();
        setActivityReadHook(c.writer);
        EXPECT_EQ(tick(), c.result);
        // Cleared right after the tick so the next case's before step writes without the hook
        // running.
        setActivityReadHook({});
        EXPECT_EQ(shown(), c.shownAfter);
    }
}

}  // namespace
}  // namespace filestest
