// MonitorPanel, the main window: the live lists, the connection log, the
// r.m.s. event duration, the flush timeout, the busy indicator, the header
// path, and its menu bar.
#include "agent/panels/agent_panels.h"
#include "agent/panels/kdagent_resources.h"

namespace agent {

using ui::CtrlKind;
using ui::DataType;

// The main window is tied to its menu bar by kMonitorMenuBarId, the same id monitorMenuBarResource
// gives the bar, so the two must stay equal.
ui::PanelResource monitorPanelResource() {
    ui::PanelResource p;
    p.id = kMonitorPanelId;
    p.title = "KD Agent";
    p.callback = "cbPanel";
    p.menuBar = kMonitorMenuBarId;
    // The four lists share one left edge and size and differ only in their first rect value,
    // stacked at 40, 170, 300 and 430, steps of 130.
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

    // Event duration and flush timeout sit in the column beside the lists, at 40 and 80; the
    // duration takes fractional seconds, the timeout whole milliseconds from 0 to 100000, starting
    // at 500.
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

    // The indicator starts lit but hidden, so it only has to be made visible to show the program
    // is busy.
    ui::ControlResource busy;
    busy.number = monitor::kBusyIndicator;
    busy.kind = CtrlKind::Led;
    busy.label = "Busy";
    busy.initial = 1;
    busy.visible = false;
    busy.rect = {120, 480, 20, 20};
    p.controls.push_back(busy);

    // The project path runs across the top at 10, above the first list, and starts empty.
    ui::ControlResource header;
    header.number = monitor::kHeaderPath;
    header.kind = CtrlKind::String;
    header.type = DataType::String;
    header.label = "Project";
    header.initial = std::string();
    header.maxLength = 1124;
    header.rect = {10, 10, 20, 560};
    p.controls.push_back(header);
    return p;
}

ui::MenuBarResource monitorMenuBarResource() {
    // Each item carries its callback by name; the three top-level menus get an empty one, since
    // only their sub-items act.
    auto item = [](int id, const char* name, const char* callback) {
        ui::MenuItemResource i;
        i.id = id;
        i.name = name;
        i.callback = callback;
        return i;
    };
    ui::MenuItemResource file = item(menu::kFileMenu, "File", "");
    // Sub-item ids here are plain numbers, while the measurement items use menu::kStart and
    // menu::kStop.
    file.items = {item(3, "Load", "cbLoad"), item(4, "Save", "cbSave"), item(5, "Quit", "cbQuit")};
    ui::MenuItemResource setup = item(menu::kSetupMenu, "Setup", "");
    setup.items = {item(8, "Interface", "cbInterface"), item(9, "Measuring", "cbMeasuring"),
                   item(10, "Ranges", "cbRange"),       item(11, "Formula", "cbScriptEditor"),
                   item(12, "Saving", "cbSaving"),       item(13, "Events", "cbEvents"),
                   item(17, "Memory", "cbM_Management")};
    ui::MenuItemResource measurement = item(18, "Measurement", "");
    measurement.items = {item(menu::kStart, "Start", "cbStart"), item(menu::kStop, "Stop", "cbStop")};
    // Stop is the second measurement item and is dimmed at the start, so only Start is usable
    // until a measurement runs.
    measurement.items[1].dimmed = true;
    ui::MenuBarResource bar;
    bar.id = kMonitorMenuBarId;
    bar.menus = {file, setup, measurement};
    return bar;
}

}  // namespace agent
