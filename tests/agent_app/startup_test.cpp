// Start-up, the end of the program and the main window's own callbacks.
#include <filesystem>

#include "agent/app/main_window_callbacks.h"
#include "agent/panels/setup_panels.h"
#include "agent/resources/app_resources.h"
#include "platform/ui/panel_state.h"
#include "platform/ui/resources.h"
#include "platform/ui/timers.h"
#include "shared/fixed_text.h"
#include "tests/agent_app/app_fixture.h"

namespace apptest {
namespace {

using namespace agent;

// With a "buffer.tst" left in the folder, start() must load every panel, show the monitor with the
// start panel active, choose Logger over Direct, dim the instrument list, leave no header path,
// delete the buffer file and raise no popup.
TEST_F(AgentAppTest, StartsWithEveryPanelTheSheetsAndTheStartPanelOnTopOfTheMainWindow) {
    folder.write("buffer.tst", std::string("trace"));
    start();
    const AgentPanels& p = agentPanels();
    const AppPanels& a = appPanels();
    for (int handle :
         {p.panelHandle.load(), a.panelStart.load(), p.panelMemory.load(), a.panelScript.load(), p.setupMeas.load(),
          a.setupIf.load(), p.setupSave.load(), p.setupRanges.load(), p.panelEvents.load(), p.panelConditions.load(),
          p.panelEv.load(), p.panelEvSample.load(), p.panelEvRMS.load(), p.panelEvRund.load(), p.panelDips.load()})
        EXPECT_GT(handle, 0);
    EXPECT_GT(a.tabCtrl.load(), 0);
    EXPECT_GT(menuBar(), 0);
    // The count equals the fifteen panel handles checked above, so no further panel is loaded at
    // start.
    EXPECT_EQ(ui::loadedPanelCount(), 15);

    int shown = 0;
    ui::GetPanelAttribute(monitor(), ui::ATTR_PANEL_VISIBLE, shown);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ui::GetActivePanel(), startPanel());
    EXPECT_EQ(intValue(startPanel(), start::kLogger), 1);
    EXPECT_EQ(intValue(startPanel(), start::kDirect), 0);
    EXPECT_TRUE(dimmed(startPanel(), start::kInstruments));
    EXPECT_EQ(textValue(monitor(), monitor::kHeaderPath), "");
    EXPECT_FALSE(fileio::FileExists(folder.file("buffer.tst")));
    EXPECT_TRUE(host.calls().empty());
}

// default.par is written with save_parameters. para is then cleared, so the title and interval
// seen after start() can only have come from the file, both in para and in the measuring panel's
// fields.
TEST_F(AgentAppTest, DefaultParametersOfTheProgramFolderAreShownInThePanels) {
    kd::setText(para.projectTitle, "Substation 4");
    para.storageInterval = 10.0f;
    para.fileSetLength = 500;
    ASSERT_EQ(save_parameters(folder.file("default.par")), ParameterFileStatus::Ok);
    para = kd::MeasurementParameters{};
    start();
    EXPECT_EQ(kd::textOf(para.projectTitle), "Substation 4");
    EXPECT_EQ(textValue(agentPanels().setupMeas, measuring::kTitle), "Substation 4");
    double interval = 0;
    ui::GetCtrlVal(agentPanels().setupMeas, measuring::kStorageInterval, interval);
    EXPECT_DOUBLE_EQ(interval, 10.0);
}

// 100 bytes is shorter than a parameter block, so start reports one popup titled with the file
// name and the project title keeps its empty default.
TEST_F(AgentAppTest, AShortDefaultParameterFileIsReportedAndLeavesTheDefaults) {
    folder.write("default.par", std::string(100, 'x'));
    start();
    EXPECT_EQ(popupsTitled("default.par").size(), 1u);
    EXPECT_EQ(kd::textOf(para.projectTitle), "");
}

// With the script panel's resource removed, loadAgentPanels returns -1 and unloads what it had
// loaded: no panel remains and the main handle is 0.
TEST_F(AgentAppTest, APanelThatCannotBeLoadedEndsTheStartWithNothingLoaded) {
    registerAppResources();
    ui::removePanelResource(kAgentResourceFile, kScriptPanelId);
    EXPECT_EQ(loadAgentPanels(), -1);
    EXPECT_EQ(ui::loadedPanelCount(), 0);
    EXPECT_EQ(agentPanels().panelHandle.load(), 0);
}

// Closing the start panel ends the program until a task has been started.
TEST_F(AgentAppTest, ClosingTheStartPanelEndsTheProgramOnlyBeforeTheFirstTask) {
    // taskStarted decides whether appState().quit is cleared in the loop; ends is whether the host
    // sees the program end.
    struct Case {
        bool taskStarted;
        bool ends;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.taskStarted);
        // inLoop runs inside runAgent's loop, so the start panel is closed while the program is
        // running.
        host.inLoop = [&] {
            if (c.taskStarted) appState().quit = 0;
            ui::userClosePanel(startPanel());
        };
        EXPECT_EQ(runAgent(), 0);
        EXPECT_EQ(host.ended, c.ends);
        // In both cases runAgent returns 0 and every panel is discarded; resetModel clears the UI
        // model before the next case.
        EXPECT_EQ(ui::loadedPanelCount(), 0);
        ui::resetModel();
    }
}

// Menu item 5 quits: runAgent returns 1, the host ends, and the measurement place set inside the
// loop is found in default.par after para is cleared and the file reloaded.
TEST_F(AgentAppTest, QuitSavesTheDefaultParametersAndEndsWithCodeOne) {
    host.inLoop = [&] {
        kd::setText(para.measurementPlace, "Feeder 2");
        chooseMenu(5);
    };
    EXPECT_EQ(runAgent(), 1);
    EXPECT_TRUE(host.ended);
    para = kd::MeasurementParameters{};
    ASSERT_EQ(load_parameters(folder.file("default.par")), ParameterFileStatus::Ok);
    EXPECT_EQ(kd::textOf(para.measurementPlace), "Feeder 2");
}

// Settings that cannot be kept for the next run are not lost without a word:
// here "default.par", or the state file of its sampling sheet, is a folder;
// the file that was not written is named with the reason.
TEST_F(AgentAppTest, AnEndThatCannotSaveTheDefaultParametersSaysSo) {
    // Both ways of ending, the quit menu item and closing the monitor, are tried against each
    // blocked name.
    const std::function<void()> ends[] = {[&] { chooseMenu(5); }, [&] { ui::userClosePanel(monitor()); }};
    for (const char* blocked : {"default.par", "defaults.pnl"}) {
        SCOPED_TRACE(blocked);
        // A folder is made where the file must be written, so the write fails with "Is a
        // directory"; any file of that name is removed first.
        ASSERT_GE(fileio::RemoveIfExists(folder.file(blocked)), 0);
        ASSERT_EQ(fileio::MakeDir(folder.file(blocked)), 0);
        for (const auto& end : ends) {
            host.inLoop = [&] {
                host.clear();
                end();
            };
            runAgent();
            EXPECT_TRUE(host.ended);
            // Even when defaults.pnl is blocked, one popup titled "default.par" is expected, and
            // its text names the blocked path.
            const std::vector<ui::PopupCall> told = popupsTitled("default.par");
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].text,
                      "The parameter file cannot be written.\n" + folder.file(blocked) + ": Is a directory");
            ui::resetModel();
        }
        // Removes the folder so the next blocked name starts without it.
        ASSERT_EQ(std::filesystem::remove(folder.file(blocked)), true);
    }
}

// Closing the main window returns 0, unlike quit's 1, and leaves the six .pnl state files and
// default.par in the folder.
TEST_F(AgentAppTest, ClosingTheMainWindowWritesTheSixPanelStatesAndTheDefaultParameters) {
    host.inLoop = [&] { ui::userClosePanel(monitor()); };
    EXPECT_EQ(runAgent(), 0);
    EXPECT_TRUE(host.ended);
    for (const char* name :
         {"setupif.pnl", "setupsave.pnl", "setupranges.pnl", "setupmeas.pnl", "panel.pnl", "event.pnl", "default.par"})
        EXPECT_TRUE(fileio::FileExists(folder.file(name))) << name;
}

// The first argument of SaveRecallPanel picks saving (1) or recalling (0); recalling a missing
// file defaults the panel, which empties the title.
TEST_F(AgentAppTest, SaveRecallPanelRecallsAStateOrDefaultsThePanel) {
    start();
    const int panel = agentPanels().setupMeas;
    ui::SetCtrlVal(panel, measuring::kTitle, std::string("Saved"));
    ASSERT_GE(SaveRecallPanel(1, panel, folder.file("m.pnl")), 0);
    ui::SetCtrlVal(panel, measuring::kTitle, std::string("Changed"));
    SaveRecallPanel(0, panel, folder.file("m.pnl"));
    EXPECT_EQ(textValue(panel, measuring::kTitle), "Saved");
    SaveRecallPanel(0, panel, folder.file("missing.pnl"));
    EXPECT_EQ(textValue(panel, measuring::kTitle), "");
}

// Ctrl+S is the menu-key modifier combined with 'S'; each press flips diagnos_finish between 1 and
// 0.
TEST_F(AgentAppTest, CtrlSTogglesDiagnosticSnapshotsAndAClickTriggersOnlyWithManualTrigger) {
    start();
    RunState& run = runState();
    const int ctrlS = ui::VAL_MENUKEY_MODIFIER | 'S';
    cbPanel(monitor(), ui::EVENT_KEYPRESS, nullptr, ctrlS, 0);
    EXPECT_EQ(run.diagnos_finish.load(), 1);
    cbPanel(monitor(), ui::EVENT_KEYPRESS, nullptr, ctrlS, 0);
    EXPECT_EQ(run.diagnos_finish.load(), 0);

    // A left click on the monitor sets waveform and user only when manualTrigger is 1.
    para.manualTrigger = 0;
    cbPanel(monitor(), ui::EVENT_LEFT_CLICK, nullptr, 0, 0);
    EXPECT_EQ(run.waveform.load(), 0);
    EXPECT_EQ(run.user.load(), 0);
    para.manualTrigger = 1;
    cbPanel(monitor(), ui::EVENT_LEFT_CLICK, nullptr, 0, 0);
    EXPECT_EQ(run.waveform.load(), 1);
    EXPECT_EQ(run.user.load(), 1);
}

// The timer shows the countdowns only while a recording runs and the last
// cycle was valid.
TEST_F(AgentAppTest, TimerShowsCountdownsEventDurationAndTakesTheFlushTimeout) {
    // running, state and rmsEvent feed RVTstatus, state and rms_ev; the rest are the texts,
    // duration and global_timeout expected after one timer tick.
    struct Case {
        int running, state, rmsEvent;
        const char* shortLeft;
        const char* longLeft;
        double duration;
        int timeout;
    };
    // Only running 1 with state 2 shows the countdowns, 599 s as "00:09:59" and 7200 s as
    // "02:00:00", and only then does global_timeout take the panel's 750 in place of 500; the
    // duration shows 1.5 only when rms_ev is also set.
    const Case cases[] = {
        {0, 2, 1, "", "", 0.0, 500},
        {1, 1, 1, "", "", 0.0, 500},
        {1, 2, 0, "00:09:59", "02:00:00", 0.0, 750},
        {1, 2, 1, "00:09:59", "02:00:00", 1.5, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.running << c.state << c.rmsEvent);
        // Each case rebuilds the model and starts again, because the previous case discarded the
        // panels.
        ui::resetModel();
        start();
        ui::SetCtrlVal(monitor(), monitor::kFlushTimeout, 750);
        RunState& run = runState();
        run.global_timeout = 500;
        run.RVTstatus = c.running;
        run.state = c.state;
        run.global_time = 599;
        run.global_longtime = 7200;
        run.rms_ev = c.rmsEvent;
        run.rms_ev_dur = 1.5f;
        ui::tickTimer(monitor(), monitor::kTimer);
        EXPECT_EQ(textValue(monitor(), monitor::kShortTermRemaining), c.shortLeft);
        EXPECT_EQ(textValue(monitor(), monitor::kLongTermRemaining), c.longLeft);
        double duration = -1;
        ui::GetCtrlVal(monitor(), monitor::kRmsDuration, duration);
        EXPECT_DOUBLE_EQ(duration, c.duration);
        EXPECT_EQ(run.global_timeout.load(), c.timeout);
        run.RVTstatus = 0;
        discardAgentPanels();
    }
}

}  // namespace
}  // namespace apptest
