// The main window during a stop and a restart: it keeps painting while the
// stop waits on the analyzer, and its state line says what is under way.
#include <gtest/gtest.h>

#include <mutex>

#include "agent/recording/recording_state_line.h"
#include "e2e_fixture.h"
#include "platform/threads/ui_thread.h"

namespace e2etest {
namespace {

using agent::RecordingShown;

// Notes the main window's state line each time the window is painted.
class PaintingHost : public ui::ScriptedHost {
public:
    void keepPainting() override {
        std::string line;
        ui::GetCtrlVal(agent::agentPanels().panelHandle, agent::monitor::kRecordingState, line);
        std::lock_guard lock(mutex_);
        painted_.push_back(line);
    }
    bool paintedWith(RecordingShown shown) const {
        std::lock_guard lock(mutex_);
        return std::find(painted_.begin(), painted_.end(), agent::recordingStateText(shown)) != painted_.end();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> painted_;
};

std::string stateLine() {
    std::string line;
    ui::GetCtrlVal(agent::agentPanels().panelHandle, agent::monitor::kRecordingState, line);
    return line;
}

TEST_F(InProcessRecording, TheWindowPaintsThroughTheStopAndSaysWhenItHasStopped) {
    PaintingHost painting;
    ui::ScopedHost scoped{painting};
    threads::ScopedUiThread uiThread;
    useAnalyzer();
    agent::start_measurement(0);
    ASSERT_EQ(agent::runState().RVTstatus, 1);
    EXPECT_EQ(stateLine(), agent::recordingStateText(RecordingShown::Running));
    ASSERT_TRUE(eventually([&] { return halfWaveRecords(0) >= 10; }));
    stopFromMenu();
    EXPECT_TRUE(painting.paintedWith(RecordingShown::Stopping)) << "the stop's waits on the analyzer paint";
    EXPECT_EQ(stateLine(), agent::recordingStateText(RecordingShown::Stopped));
}

TEST_F(InProcessRecording, TheWindowSaysThatTheLinkIsRecoveredUntilTheStopEndsIt) {
    useAnalyzer();
    agent::start_measurement(0);
    ASSERT_TRUE(eventually([&] { return halfWaveRecords(0) >= 10; }));
    analyzer->vanish(1e9);
    ASSERT_TRUE(eventually([&] { return !connectionLog().empty(); }));
    EXPECT_TRUE(eventually([] { return stateLine() == agent::recordingStateText(RecordingShown::Reopening); }));
    stopFromMenu();
    EXPECT_EQ(stateLine(), agent::recordingStateText(RecordingShown::Stopped));
    EXPECT_EQ(agent::runState().restarting, 0);
}

}  // namespace
}  // namespace e2etest
