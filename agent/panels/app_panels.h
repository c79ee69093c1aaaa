#pragma once
// The panels of the program frame: the start panel, the interface panel and
// the script panel, the main window's controls and menu items added for them,
// and the handles of these panels once loaded.
#include <atomic>

namespace agent {

inline constexpr int kScriptPanelId = 11;
inline constexpr int kInterfacePanelId = 12;
inline constexpr int kStartPanelId = 15;

// StartPanel.
namespace start {
inline constexpr int kDirect = 2;       // toggle: direct measurement
inline constexpr int kInstruments = 3;  // list: instruments found
inline constexpr int kLogger = 4;       // toggle: stand-alone logger
inline constexpr int kTasks = 5;        // list: tasks
inline constexpr int kProjects = 6;     // list: projects on the logger's drive
inline constexpr int kSearching = 7;    // indicator while the search runs
inline constexpr int kQuit = 8;
// Values of the task list's items.
inline constexpr int kTaskPrepare = 0;
inline constexpr int kTaskList = 2;
}  // namespace start

// InterfacePanel.
namespace iface {
inline constexpr int kGpibAddress = 2;
inline constexpr int kPort = 3;
inline constexpr int kBaudRate = 4;
inline constexpr int kCancel = 5;
inline constexpr int kOk = 6;  // also fired once at start-up
inline constexpr int kTest = 7;
inline constexpr int kType = 8;  // 0 serial, 1 GPIB, 2 logger
}  // namespace iface

// ScriptPanel.
namespace script {
inline constexpr int kFormula = 2;  // text box
inline constexpr int kOk = 3;
inline constexpr int kMaxFormula = 4095;
}  // namespace script

// Buttons of the measuring and saving panels.
namespace measuringButtons {
inline constexpr int kOk = 11;
inline constexpr int kCancel = 13;
}  // namespace measuringButtons
namespace savingButtons {
inline constexpr int kBrowse = 2;
inline constexpr int kOk = 3;
inline constexpr int kCancel = 4;
}  // namespace savingButtons

// MonitorPanel controls of the frame.
namespace monitor {
inline constexpr int kLongTermRemaining = 2;
inline constexpr int kShortTermRemaining = 3;
inline constexpr int kLoggerProjects = 4;
inline constexpr int kTimer = 14;       // cbTimer1
inline constexpr int kSpareTimer = 15;  // cbTimer
}  // namespace monitor

// Items of the MonitorPanel menu bar added for the frame.
namespace menu {
inline constexpr int kChangeConfig = 6;
inline constexpr int kLoggerMenu = 16;
inline constexpr int kStopLoggerProject = 19;
inline constexpr int kLoggerProjectList = 20;
}  // namespace menu

// Width of the lists whose lines place their columns by it.
inline constexpr int kProjectListWidth = 600;

struct AppPanels {
    std::atomic<int> panelStart{0};   // StartPanel
    std::atomic<int> setupIf{0};      // InterfacePanel
    std::atomic<int> panelScript{0};  // ScriptPanel
    std::atomic<int> tabCtrl{0};      // EventGeneratorPanel's tab control
};

AppPanels& appPanels();

}  // namespace agent
