// MonitorPanel, the main window: the live lists, the connection log, the
// r.m.s. event duration, the flush timeout, the busy indicator, the header
// path, and its menu bar.
#include "agent/logger/logger_projects.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/resources/kdagent_resources.h"

namespace agent {

using ui::CtrlKind;
using ui::DataType;

// The panel ties in its menu bar by kMonitorMenuBarId, the same id that monitorMenuBarResource
// gives the bar. The panel's own events go to cbPanel.
ui::PanelResource monitorPanelResource() {
    ui::PanelResource p;
    p.id = kMonitorPanelId;
    p.title = "KD Agent";
    p.callback = "cbPanel";
    p.menuBar = kMonitorMenuBarId;
    // Every list is 120 high and 460 wide at left 10. Only the top differs, stepping by 130 from
    // 40 to 430.
    auto list = [](int number, const char* label, int top) {
        ui::ControlResource c;
        c.number = number;
        c.kind = CtrlKind::ListBox;
        c.label = label;
        c.rect = {top, 10, 120, 460};
        return c;
    };
    p.controls.push_back(list(monitor::kRmsEventList, "R.m.s. events", 40));
    p.controls.push_back(list(monitor::kConnectionLog, "Connection", 170));
    p.controls.push_back(list(monitor::kSignallingList, "Signalling events", 300));
    p.controls.push_back(list(monitor::kSnapshotList, "Waveform events", 430));

    // The event duration is a real from 0 to 1e9 s and starts at 0.0, to the right of the lists at
    // left 480.
    ui::ControlResource duration;
    duration.number = monitor::kRmsDuration;
    duration.kind = CtrlKind::Numeric;
    duration.type = DataType::Double;
    duration.label = "Event duration / s";
    duration.initial = 0.0;
    duration.min = 0;
    duration.max = 1e9;
    duration.rect = {40, 480, 20, 100};
    p.controls.push_back(duration);

    // The flush timeout defaults to 500 ms, within 0 to 100000.
    ui::ControlResource timeout;
    timeout.number = monitor::kFlushTimeout;
    timeout.kind = CtrlKind::Numeric;
    timeout.type = DataType::Int;
    timeout.label = "Flush timeout / ms";
    timeout.initial = 500;
    timeout.min = 0;
    timeout.max = 100000;
    timeout.rect = {80, 480, 20, 100};
    p.controls.push_back(timeout);

    // A hidden LED that starts lit (initial 1).
    ui::ControlResource busy;
    busy.number = monitor::kBusyIndicator;
    busy.kind = CtrlKind::Led;
    busy.label = "Busy";
    busy.initial = 1;
    busy.visible = false;
    busy.rect = {120, 480, 20, 20};
    p.controls.push_back(busy);

    // The project path spans the top row at top 10, above the first list at 40.
    ui::ControlResource header;
    header.number = monitor::kHeaderPath;
    header.kind = CtrlKind::String;
    header.type = DataType::String;
    header.label = "Project";
    header.initial = std::string();
    header.maxLength = 4096;  // a whole path, so a folder too long for the parameters is seen
    header.rect = {10, 10, 20, 560};
    p.controls.push_back(header);

    ui::ControlResource recording;
    recording.number = monitor::kRecordingState;
    recording.kind = CtrlKind::TextMessage;
    recording.type = DataType::String;
    recording.initial = std::string();
    recording.rect = {560, 300, 20, 280};  // beside the countdowns
    p.controls.push_back(recording);

    // The countdowns of the flicker intervals, the logger's projects and the timers.
    auto countdown = [](int number, const char* label, int left) {
        ui::ControlResource c;
        c.number = number;
        c.kind = CtrlKind::String;
        c.type = DataType::String;
        c.label = label;
        c.initial = std::string();
        c.rect = {560, left, 20, 140};
        return c;
    };
    // The two countdowns sit on the bottom row at lefts 10 and 160, each 140 wide and starting
    // empty.
    p.controls.push_back(countdown(monitor::kShortTermRemaining, "Short-term interval left", 10));
    p.controls.push_back(countdown(monitor::kLongTermRemaining, "Long-term interval left", 160));
    // Built with the list helper and then given its heading, callback and width. It takes the same
    // top-left as the r.m.s. events list and starts hidden.
    ui::ControlResource projects = list(monitor::kLoggerProjects, "", 40);
    // The heading is laid out by projectListHeading for kProjectListWidth, the same width the list
    // gets two lines below.
    projects.label = projectListHeading("Projects on the logger's drive", kProjectListWidth);
    projects.callback = "cbPrList";
    projects.rect.width = kProjectListWidth;
    projects.visible = false;
    p.controls.push_back(projects);
    // The timers are hidden, have an interval of 1.0 and set no rect.
    auto timer = [](int number, const char* callback) {
        ui::ControlResource c;
        c.number = number;
        c.kind = CtrlKind::Timer;
        c.callback = callback;
        c.interval = 1.0;
        c.visible = false;
        return c;
    };
    // kTimer calls cbTimer1, and kSpareTimer calls cbTimer.
    p.controls.push_back(timer(monitor::kTimer, "cbTimer1"));
    p.controls.push_back(timer(monitor::kSpareTimer, "cbTimer"));
    return p;
}

ui::MenuBarResource monitorMenuBarResource() {
    auto item = [](int id, const char* name, const char* callback) {
        ui::MenuItemResource i;
        i.id = id;
        i.name = name;
        i.callback = callback;
        return i;
    };
    ui::MenuItemResource file = item(menu::kFileMenu, "File", "");
    // Load, Save and Quit use the literal ids 3, 4 and 5, while Change configuration uses
    // menu::kChangeConfig.
    file.items = {item(3, "Load", "cbLoad"), item(4, "Save", "cbSave"),
                  item(menu::kChangeConfig, "Change configuration", "cbChangeConfig"), item(5, "Quit", "cbQuit")};
    ui::MenuItemResource setup = item(menu::kSetupMenu, "Setup", "");
    // The Setup items use the literal ids 8 to 13 and 17. Formula opens through cbScriptEditor,
    // and Memory through cbM_Management.
    setup.items = {item(8, "Interface", "cbInterface"), item(9, "Measuring", "cbMeasuring"),
                   item(10, "Ranges", "cbRange"),       item(11, "Formula", "cbScriptEditor"),
                   item(12, "Saving", "cbSaving"),      item(13, "Events", "cbEvents"),
                   item(17, "Memory", "cbM_Management")};
    // The Measurement menu's own id is the literal 18.
    ui::MenuItemResource measurement = item(18, "Measurement", "");
    measurement.items = {item(menu::kStart, "Start", "cbStart"), item(menu::kStop, "Stop", "cbStop")};
    // Item 1 is Stop, so Stop starts dimmed while Start is enabled.
    measurement.items[1].dimmed = true;
    ui::MenuItemResource logger = item(menu::kLoggerMenu, "MRL5", "");
    logger.items = {item(menu::kStopLoggerProject, "Stop a project", "cbStopMRL"),
                    item(menu::kLoggerProjectList, "Projects on the drive", "cbShowStatusMRL")};
    ui::MenuBarResource bar;
    bar.id = kMonitorMenuBarId;
    // The menus are shown in the order File, Setup, Measurement, MRL5.
    bar.menus = {file, setup, measurement, logger};
    return bar;
}

}  // namespace agent
