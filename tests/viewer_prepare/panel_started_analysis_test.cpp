// The flicker and inputs analyses started from the analysis panel over a
// generated project, and the statistics table opened from the results menu;
// gap-filling analyses over counters that outrun the window's time or not.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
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
#include "tests/support/case_name.h"
#include "tests/support/fresh_viewer.h"
#include "tests/support/list_labels.h"
#include "viewer/app/start_viewer.h"
#include "viewer/launcher/window_checks.h"
#include "viewer/open/projects_folder.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/flicker_record.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/prepare/io_record.h"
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

// The project's part files of one kind rewritten as a logger's records
// (FSTA 30): record i (counted over the parts) keeps its place when kept(i),
// with COUNT count(i), or the generated COUNT when count is empty.
struct Rewrite {
    std::string_view ext;
    size_t recordSize;
    std::function<bool(int64_t)> kept;
    std::function<float(int64_t)> count;
};

void rewriteParts(const std::string& base, const Rewrite& w) {
    int64_t i = 0;
    for (int k = 0; fileio::FileExists(kd::numberedFile(base, k, w.ext)); ++k) {
        const std::string path = kd::numberedFile(base, k, w.ext);
        const auto bytes = readBytes(path);
        std::vector<uint8_t> out;
        for (size_t at = 0; at + w.recordSize <= bytes.size(); at += w.recordSize, ++i) {
            if (!w.kept(i)) continue;
            std::vector<uint8_t> record(bytes.begin() + static_cast<long>(at),
                                        bytes.begin() + static_cast<long>(at + w.recordSize));
            kd::CycleHeader h;
            ASSERT_TRUE(kd::decode(record, h));
            h.fsta = 30;
            if (w.count) h.count = w.count(i);
            kd::encode(h, record.data());
            out.insert(out.end(), record.begin(), record.end());
        }
        writeBytes(path, out);
    }
}

struct GapCase {
    const char* name;
    int kind;
    double resolution;
    Rewrite rewrite;
    const char* workingFile;
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

bool everyRecord(int64_t) { return true; }
float jumpsOf5000(int64_t i) { return static_cast<float>(5000 * i % 65536); }

struct GapWindows : PanelStartedAnalysis, ::testing::WithParamInterface<GapCase> {};

// Counters that stand for far more cycles than their clock moved (a few
// kilobytes would fill gigabytes) count one step a record, and a logger's
// real gaps are filled: either way the analysis runs, nothing is refused,
// and its working file is no larger than the recording's as it was.
TEST_P(GapWindows, EvaluateWithinTheRecordingsSize) {
    const GapCase& c = GetParam();
    ASSERT_EQ(start(c.kind, c.resolution), 0);
    const long long sound = fileSize(base + c.workingFile);
    // No working file to offer: the second start prepares without a question.
    ASSERT_EQ(fileio::DeleteFile(base + c.workingFile), 0);
    rewriteParts(base, c.rewrite);
    EXPECT_EQ(start(c.kind, c.resolution), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_GT(fileSize(base + c.workingFile), 0);
    // Where records were dropped the window's last cycle may lie a few
    // cycles later.
    EXPECT_LE(fileSize(base + c.workingFile), sound + sound / 100);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, GapWindows,
    ::testing::Values(
        GapCase{"inputs, COUNT jumping by 5000", AnalysisInputs, 0.2,
                Rewrite{kd::kFrequencyExt, kd::kFrequencyRecordSize, everyRecord, jumpsOf5000}, "io.tmp"},
        GapCase{"harmonics, COUNT jumping by 5000", AnalysisHarmonics, 1.0,
                Rewrite{kd::kIntervalExt, kd::kIntervalRecordSize, everyRecord, jumpsOf5000}, "harm.tmp"},
        GapCase{"inputs, every other cycle missing", AnalysisInputs, 0.2,
                Rewrite{kd::kFrequencyExt, kd::kFrequencyRecordSize, [](int64_t i) { return i % 2 == 0; }, nullptr},
                "io.tmp"},
        GapCase{"unbalance, two of three records missing", AnalysisUnbalance, 1.0,
                Rewrite{kd::kIntervalExt, kd::kIntervalRecordSize, [](int64_t i) { return i % 3 == 0; }, nullptr},
                "unb.tmp"}),
    kdtest::CaseName());

struct LoggerGapKind {
    int kind;
    double resolution;
    const char* workingFile;
    size_t recordSize;
    size_t records;  // nine minutes at the resolution, the gap's steps included
};

void PrintTo(const LoggerGapKind& k, std::ostream* os) { *os << "kind " << k.kind; }

struct LoggerGaps : kdtest::HeadlessViewerTest<>, ::testing::WithParamInterface<LoggerGapKind> {};

// A logger's recording with a real gap (COUNT and clock jump together) is
// filled as before the check: a record per missed output step.
TEST_P(LoggerGaps, AreFilledAsRecorded) {
    const LoggerGapKind& k = GetParam();
    sim::GeneratorOptions options;
    options.logger = true;
    options.gaps = {{300, 120}};
    const std::string header = generate(0.15, 1.0f, "normal", options);
    host.answerPath(header);
    host.answer(2);  // viewed in place, where windows up to ten minutes are analysed
    ASSERT_EQ(startViewer(), 0);
    host.clear();
    chooseKind(k.kind);
    ui::SetCtrlVal(analysis(), analysispanel::kResolution, k.resolution);
    EXPECT_EQ(fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(lst::ListNumItems(viewerState().analysis.recordList), k.records);
    EXPECT_EQ(fileSize(fileio::headerBaseName(header) + k.workingFile),
              static_cast<long long>(k.recordSize * k.records));
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoggerGaps,
                         ::testing::Values(LoggerGapKind{AnalysisInputs, 0.2, "io.tmp", sizeof(IORecord), 2691},
                                           LoggerGapKind{AnalysisHarmonics, 1.0, "harm.tmp", sizeof(HarmonicRecord),
                                                         539}));

}  // namespace
}  // namespace prep2test
