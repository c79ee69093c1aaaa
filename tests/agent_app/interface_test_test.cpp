// The interface test and the interface panel, against the in-process
// simulator in its fault modes.
#include "tests/agent_app/app_fixture.h"

namespace apptest {
namespace {

using namespace agent;

// One row of the interface test: the resource to attach (nothing when empty), the panel's type,
// address and port, the simulator faults, the expected popup title and text (a null text goes
// unchecked) and the callback result, 0 on success and -1 otherwise.
struct TestCase {
    const char* what;
    const char* resource;  // "" for none
    int type, address, port;
    sim::Faults faults;
    const char* title;
    const char* text;
    int result;
};

// Each builder returns Faults with one flag set, so a row names its fault in one word.
sim::Faults echo() {
    sim::Faults f;
    f.echo = true;
    return f;
}
sim::Faults crOnly() {
    sim::Faults f;
    f.crOnly = true;
    return f;
}
sim::Faults silent() {
    sim::Faults f;
    f.silent = true;
    return f;
}

TEST_F(AgentAppTest, InterfaceTestTellsWhatIsWrongAndLeavesTheSessionClosed) {
    const TestCase cases[] = {
        {"GPIB analyzer", "GPIB::7", 1, 7, 1, {}, "OK", "Measuring instrument is ready", 0},
        {"serial analyzer", "ASRL2::INSTR", 0, 1, 2, {}, "OK", "Measuring instrument is ready", 0},
        {"no such port", "", 0, 1, 9, {}, "Initialisation error (serial port)", nullptr, -1},
        {"no such address", "", 1, 4, 1, {}, "Initialisation error (GPIB)", nullptr, -1},
        {"silent serial device", "ASRL2::INSTR", 0, 1, 2, silent(), "No communication possible",
         "Check your cable, port number (address) or baudrate", -1},
        {"echo on", "ASRL2::INSTR", 0, 1, 2, echo(), "Interface settings are false", "Set echo off", -1},
        {"carriage return line ends", "ASRL2::INSTR", 0, 1, 2, crOnly(), "Interface settings are false",
         "EOS is not <lf>", -1},
    };
    start();
    for (const TestCase& c : cases) {
        SCOPED_TRACE(c.what);
        host.clear();
        // An empty resource attaches nothing, so "no such port" (port 9) and "no such address"
        // (address 4) find no device and fail at initialisation.
        if (*c.resource) {
            sim::Scenario s = scenario();
            s.faults = c.faults;
            analyzerOn(c.resource, s);
        }
        ui::SetCtrlVal(interfacePanel(), iface::kType, c.type);
        ui::SetCtrlVal(interfacePanel(), iface::kGpibAddress, c.address);
        ui::SetCtrlVal(interfacePanel(), iface::kPort, c.port);
        int result = 0;
        // The callback is called directly with a commit event and writes its result through the
        // last argument.
        ui::CallCtrlCallback(interfacePanel(), iface::kTest, ui::EVENT_COMMIT, 0, 0, &result);
        EXPECT_EQ(result, c.result);
        const auto call = host.lastCall();
        ASSERT_TRUE(call.has_value());
        EXPECT_EQ(call->title, c.title);
        if (c.text) {
            EXPECT_EQ(call->text, c.text);
        }
        // Whether the test passed or failed, the run's id stays 0, so no session stays open.
        EXPECT_EQ(runState().id.load(), 0u);
        // Resetting the transport keeps one row's faulty device from answering in the next.
        if (*c.resource) visa::registerTransport(c.resource, {});
    }
}

TEST_F(AgentAppTest, InterfaceTestIsRefusedWhileARecordingOrItsRestartRuns) {
    start();
    analyzerOn("GPIB::7");
    ui::SetCtrlVal(interfacePanel(), iface::kType, 1);
    ui::SetCtrlVal(interfacePanel(), iface::kGpibAddress, 7);
    for (int restart : {0, 1}) {
        SCOPED_TRACE(restart);
        RunState& run = runState();
        // Restart 0 marks a running recording (RVTstatus 1), restart 1 a restart in progress; each
        // is refused with -1 and a popup titled "Interface test".
        run.RVTstatus = restart ? 0 : 1;
        run.restarting = restart;
        run.id = 1234;
        int result = 0;
        ui::CallCtrlCallback(interfacePanel(), iface::kTest, ui::EVENT_COMMIT, 0, 0, &result);
        EXPECT_EQ(result, -1);
        // The refusal leaves the session id that the row set untouched.
        EXPECT_EQ(run.id.load(), 1234u);
        EXPECT_EQ(host.lastCall()->title, "Interface test");
        // All three fields are put back so the next iteration and teardown see no recording.
        run.RVTstatus = 0;
        run.restarting = 0;
        run.id = 0;
    }
}

TEST_F(AgentAppTest, TheInterfaceTypeEnablesTheControlsItNeeds) {
    struct Case {
        int type;
        bool address, port, baud, test;  // enabled
    };
    start();
    for (const Case c :
         {Case{0, false, true, true, true}, Case{1, true, false, false, true}, Case{2, false, false, false, false}}) {
        SCOPED_TRACE(c.type);
        ui::SetCtrlVal(interfacePanel(), iface::kType, c.type);
        // The value is set without user input, so the type callback is called explicitly to update
        // the dimming.
        ui::CallCtrlCallback(interfacePanel(), iface::kType, ui::EVENT_COMMIT, 0, 0, nullptr);
        EXPECT_EQ(!dimmed(interfacePanel(), iface::kGpibAddress), c.address);
        EXPECT_EQ(!dimmed(interfacePanel(), iface::kPort), c.port);
        EXPECT_EQ(!dimmed(interfacePanel(), iface::kBaudRate), c.baud);
        EXPECT_EQ(!dimmed(interfacePanel(), iface::kTest), c.test);
    }
    // Menu 8 shows the interface panel and OK hides it again.
    chooseMenu(8);
    int shown = 0;
    ui::GetPanelAttribute(interfacePanel(), ui::ATTR_PANEL_VISIBLE, shown);
    EXPECT_EQ(shown, 1);
    ui::userPressButton(interfacePanel(), iface::kOk);
    ui::GetPanelAttribute(interfacePanel(), ui::ATTR_PANEL_VISIBLE, shown);
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace apptest
