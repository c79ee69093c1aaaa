// PC recordings from the main window's menus against the in-process
// simulator on the virtual clock: search, choice, start, the timer's
// countdowns, stop and a second start over the same project.
#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>
#include <vector>

#include "agent/panels/setup_panels.h"
#include "platform/fileio/fileio.h"
#include "platform/ui/timers.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "tests/agent_app/app_fixture.h"
#include "writer/project_writer.h"

namespace apptest {
namespace {

using namespace agent;

// Runs PC recordings from the main window's menus against the in-process simulator and checks
// panels, dimmed menus, countdowns and record files. The helpers count whole records in project
// files and wait in real time until the half-wave file shows a given recording has reached a
// number of cycles. A replaced head lets a test tell a new recording of the same project from the
// old one. Each test searches for the analyzer, chooses a project and short settings, then uses
// Start and Stop. Answers for popups are queued on the host before the menu that asks them.
bool eventually(const std::function<bool()>& done, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Whole records only; a missing file counts as zero.
long long records(const std::string& path, size_t size) {
    long long bytes = 0;
    return fileio::FileExists(path, &bytes) ? bytes / static_cast<long long>(size) : 0;
}

class MenuRecordingTest : public AgentAppTest {
protected:
    std::string base() const { return folder.file("grid_0"); }
    // Half-wave records of the project's first part file, "_0.kdw".
    long long halfWaves() const { return records(base() + "_0.kdw", kd::kHalfWaveRecordSize); }
    // The head of the half-wave file: it tells a new recording of the same
    // project from the one it replaces until the new one truncates the file.
    std::vector<unsigned char> firstHalfWave() const {
        std::vector<unsigned char> bytes;
        fileio::ReadWholeFile(base() + "_0.kdw", bytes);
        // Kept to at most one cycle header, so comparing two heads compares only the start of the
        // file.
        bytes.resize(std::min(bytes.size(), kd::kCycleHeaderSize));
        return bytes;
    }
    void runFor(long long cycles, const std::vector<unsigned char>& replaced = {}) {
        // The recording proceeds without the test's involvement, so this polls for up to 60 s of
        // real time until the head is complete, differs from the replaced one and the record count
        // is reached.
        ASSERT_TRUE(eventually([&] {
            const auto head = firstHalfWave();
            return head.size() == kd::kCycleHeaderSize && head != replaced && halfWaves() >= cycles;
        })) << halfWaves();
    }
};

TEST_F(MenuRecordingTest, RecordsWatchesStopsAndStartsAgainFromTheMenus) {
    sim::Scenario s = *sim::builtinScenario("normal");
    // An empty string means the scenario line was taken.
    ASSERT_EQ(sim::parseScenario("power_on = 2024-03-01 12:00:00\n", s), "");
    analyzerOn("GPIB::7", s);
    start();
    search();
    host.answerPath(folder.file("grid.hdr"), ui::VAL_NEW_FILE_SELECTED);
    // The instrument row found at GPIB address 7 is chosen.
    ASSERT_EQ(ui::userDoubleClickItem(startPanel(), start::kInstruments, 0), 0);
    ASSERT_EQ(para.gpibAddress, 7);
    takeShortRecordingSettings();
    chooseMenu(9);  // a setup panel left open

    chooseMenu(menu::kStart);
    ASSERT_EQ(runState().RVTstatus.load(), 1) << (host.lastCall() ? host.lastCall()->text : "");
    int shown = 1;
    // Starting the recording hides the setup panel that was left open.
    ui::GetPanelAttribute(agentPanels().setupMeas, ui::ATTR_PANEL_VISIBLE, shown);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(menuDimmed(menu::kStart));
    EXPECT_TRUE(menuDimmed(menu::kFileMenu));
    EXPECT_TRUE(menuDimmed(menu::kSetupMenu));
    EXPECT_FALSE(menuDimmed(menu::kStop));
    runFor(25);
    EXPECT_TRUE(fileio::FileExists(kd::headerFile(base())));

    // One timer tick fills both countdowns.
    ui::tickTimer(monitor(), monitor::kTimer);
    EXPECT_NE(textValue(monitor(), monitor::kShortTermRemaining), "");
    EXPECT_NE(textValue(monitor(), monitor::kLongTermRemaining), "");

    chooseMenu(menu::kStop);
    EXPECT_EQ(runState().RVTstatus.load(), 0);
    // Stop clears the status and the recording id together.
    EXPECT_EQ(runState().id.load(), 0u);
    EXPECT_TRUE(menuDimmed(menu::kStop));
    EXPECT_FALSE(menuDimmed(menu::kStart));
    const long long first = records(base() + "_0.kdr", kd::kIntervalRecordSize);
    EXPECT_GE(first, 3);

    // The same project again: asked before it is replaced.
    const auto replaced = firstHalfWave();
    host.clear();
    // Yes to replacing the existing project.
    host.answer(1);
    chooseMenu(menu::kStart);
    ASSERT_EQ(runState().RVTstatus.load(), 1);
    EXPECT_EQ(popupsTitled("Project exists").size(), 1u);
    runFor(25, replaced);
    chooseMenu(menu::kStop);
    EXPECT_EQ(runState().RVTstatus.load(), 0);
    EXPECT_GE(records(base() + "_0.kdr", kd::kIntervalRecordSize), 3);
}

// A project that another program records (here a second writer holds it) is
// neither replaced nor written: the start says why and its files stay as they
// were; once that recording has stopped the same start goes ahead.
TEST_F(MenuRecordingTest, AProjectThatAnotherProgramRecordsIsNotStartedOver) {
    analyzerOn("GPIB::7", *sim::builtinScenario("normal"));
    start();
    search();
    host.answerPath(folder.file("grid.hdr"), ui::VAL_NEW_FILE_SELECTED);
    ASSERT_EQ(ui::userDoubleClickItem(startPanel(), start::kInstruments, 0), 0);
    takeShortRecordingSettings();

    // A second writer holds the project's header as if another program were recording it.
    writer::ProjectWriter other;
    ASSERT_TRUE(other.createHeader(kd::headerFile(base()), kd::makeProjectHeader(para, {}, {}, {}, {})));
    folder.write("grid_0_0.kdw", std::string("the other recording's"));
    // A snapshot of the header, to show the refused start leaves it byte for byte unchanged.
    const std::vector<unsigned char> header = folder.read("grid_0.hdr");

    host.clear();
    host.answer(1);
    chooseMenu(menu::kStart);
    EXPECT_EQ(runState().RVTstatus.load(), 0);
    const std::vector<ui::PopupCall> told = popupsTitled("Error");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text.rfind("The project " + kd::headerFile(base()) + " is being recorded by another program.", 0),
              0u)
        << told[0].text;
    EXPECT_TRUE(popupsTitled("Project exists").empty()) << "refused before anything is asked";
    EXPECT_EQ(folder.read("grid_0.hdr"), header);
    // The literal without its terminating zero, which is exactly what was written.
    EXPECT_EQ(folder.read("grid_0_0.kdw"),
              (std::vector<unsigned char>{std::begin("the other recording's"), std::end("the other recording's") - 1}));

    // Closing the other writer's files frees the project, so the same start goes ahead.
    ASSERT_TRUE(other.CloseRecordingFiles());
    host.clear();
    host.answer(1);
    chooseMenu(menu::kStart);
    ASSERT_EQ(runState().RVTstatus.load(), 1);
    runFor(10);
    chooseMenu(menu::kStop);
    EXPECT_EQ(runState().RVTstatus.load(), 0);
}

TEST_F(MenuRecordingTest, ClosingTheMainWindowDuringARecordingStopsItAndEndsTheProgram) {
    sim::Scenario s = *sim::builtinScenario("normal");
    analyzerOn("GPIB::7", s);
    // Runs inside the agent's event loop, once runAgent has set the loop up.
    host.inLoop = [&] {
        search();
        host.answerPath(folder.file("grid.hdr"), ui::VAL_NEW_FILE_SELECTED);
        ui::userDoubleClickItem(startPanel(), start::kInstruments, 0);
        takeShortRecordingSettings();
        chooseMenu(menu::kStart);
        ASSERT_EQ(runState().RVTstatus.load(), 1);
        runFor(10);
        // Closing the main window during the recording stops it and ends the program.
        ui::userClosePanel(monitor());
    };
    EXPECT_EQ(runAgent(), 0);
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(runState().RVTstatus.load(), 0);
    EXPECT_EQ(runState().id.load(), 0u);
    long long size = 0;
    ASSERT_TRUE(fileio::FileExists(base() + "_0.kdw", &size));
    // Stopping leaves only whole half-wave records, none cut short.
    EXPECT_EQ(size % static_cast<long long>(kd::kHalfWaveRecordSize), 0);
}

}  // namespace
}  // namespace apptest
