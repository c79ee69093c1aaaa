// The overview's window read-out, the step back over a record still being
// written, and what the kind ring shows and hides.
#include <gtest/gtest.h>

#include <filesystem>

#include "launcher_fixture.h"
#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/graph.h"
#include "shared/project_files.h"
#include "shared/time_text.h"

namespace launchertest {
namespace {

using namespace viewer;

// Cursors at 130.4 and 10.6 are ordered and truncated to records 10 and 130, which the read-out
// shows as 00:00:10 and 00:02:10, a 120 s window; the start counter exceeds the end counter by
// those 120, and the current record becomes the window's first.
TEST_F(LauncherTest, CursorsGiveTheWindowItsTimesAndDuration) {
    const std::string header = generate(0.25, 1.0f);
    open(header);
    setWindow(130.4, 10.6);
    EXPECT_EQ(text(analysis(), analysispanel::kFirstDate), "04-03-2024");
    EXPECT_EQ(text(analysis(), analysispanel::kFirstTime), "00:00:10");
    EXPECT_EQ(text(analysis(), analysispanel::kLastTime), "00:02:10");
    EXPECT_EQ(text(analysis(), analysispanel::kDuration), "00:02:00");
    EXPECT_EQ(state().analysis.rangeSeconds, 120);
    EXPECT_EQ(state().analysis.rangeStartCounter - state().analysis.rangeEndCounter, 120);
    EXPECT_EQ(kd::LongRVT2Time(state().project.currentRecord.header.time), "00:00:10");
    std::vector<int> plots;
    ui::GetPlotHandles(analysis(), analysispanel::kOverview, plots);
    EXPECT_EQ(plots.size(), 1u);  // the red bar under the window
}

// Part 0 is cut 100 bytes short so its last record is incomplete; a window ending on record n-1
// steps back one record to n-2 seconds, the same as a window ending on n-2 directly.
TEST_F(LauncherTest, WindowEndStepsBackOverARecordStillBeingWritten) {
    const std::string header = generate(0.25, 1.0f);
    open(header);
    const int32_t n = state().project.recordsPerFile[0];
    const std::string part = kd::numberedFile(fileio::headerBaseName(header), 0, kd::kIntervalExt);
    std::filesystem::resize_file(part, static_cast<uintmax_t>(n) * kd::kIntervalRecordSize - 100);
    setWindow(0, n - 1);
    EXPECT_EQ(state().analysis.rangeSeconds, n - 2);
    setWindow(0, n - 2);
    EXPECT_EQ(state().analysis.rangeSeconds, n - 2);
}

// For each kind: the three dip controls are visible only for dips, resolution is visible exactly
// when they are hidden, the single-event switch is dimmed for EN, waveforms, signalling and
// inputs, and signallingEvents is 1 only for signalling.
TEST_F(LauncherTest, KindRingShowsTheOptionsOfTheKind) {
    const std::string header = generate(0.05, 1.0f);
    open(header);
    const struct {
        int kind;
        int dipControls, switchDimmed;
    } cases[] = {{AnalysisEN50160, 0, 1}, {AnalysisHarmonics, 0, 0},  {AnalysisWaveformEvents, 0, 1},
                 {AnalysisDips, 1, 0},    {AnalysisSignalling, 0, 1}, {AnalysisInputs, 0, 1}};
    for (const auto& c : cases) {
        chooseKind(c.kind);
        for (int control :
             {analysispanel::kReferenceVoltage, analysispanel::kDipThreshold, analysispanel::kFullPeriod}) {
            int visible = -1;
            ui::GetCtrlAttribute(analysis(), control, ui::ATTR_VISIBLE, visible);
            EXPECT_EQ(visible, c.dipControls) << c.kind << " " << control;
        }
        int resolution = -1, dimmed = -1;
        ui::GetCtrlAttribute(analysis(), analysispanel::kResolution, ui::ATTR_VISIBLE, resolution);
        ui::GetCtrlAttribute(analysis(), analysispanel::kSingleEvent, ui::ATTR_DIMMED, dimmed);
        EXPECT_EQ(resolution, 1 - c.dipControls) << c.kind;
        EXPECT_EQ(dimmed, c.switchDimmed) << c.kind;
        EXPECT_EQ(state().analysis.signallingEvents, c.kind == AnalysisSignalling ? 1 : 0) << c.kind;
    }
}

// Even with a window set, starting a custom analysis returns -1 with a single message.
TEST_F(LauncherTest, CustomAnalysisIsNotAvailable) {
    const std::string header = generate(0.05, 1.0f);
    open(header);
    setWindow(0, 50);
    EXPECT_EQ(start(AnalysisCustom), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{"Custom plot: This option is not available"});
}

}  // namespace
}  // namespace launchertest
