#pragma once
// The agent's panels of "kdagent.uir": resource ids, the control and menu
// item numbers the recording addresses, and the handles of the loaded panels.
#include <atomic>

namespace agent {

inline constexpr const char* kAgentResourceFile = "kdagent.uir";

// Resource ids.
inline constexpr int kRmsEventsPanelId = 3;
inline constexpr int kSamplingEventsPanelId = 5;
inline constexpr int kMemoryPanelId = 8;
inline constexpr int kMonitorPanelId = 9;
inline constexpr int kMonitorMenuBarId = 1;

// MonitorPanel controls.
namespace monitor {
inline constexpr int kRmsEventList = 6;
inline constexpr int kConnectionLog = 7;
inline constexpr int kSignallingList = 8;
inline constexpr int kSnapshotList = 9;
inline constexpr int kRmsDuration = 10;   // s, double
inline constexpr int kFlushTimeout = 11;  // ms, integer
inline constexpr int kBusyIndicator = 12;
inline constexpr int kHeaderPath = 13;
inline constexpr int kRecordingState = 16;  // what the recording is doing: running, stopping, recovering
}  // namespace monitor

// Items of the MonitorPanel menu bar.
namespace menu {
inline constexpr int kFileMenu = 2;
inline constexpr int kSetupMenu = 7;
inline constexpr int kStart = 14;
inline constexpr int kStop = 15;
}  // namespace menu

// The condition list of SamplingEventsPanel and of RmsEventsPanel.
inline constexpr int kConditionList = 2;
// MemoryPanel: the command the start fires to refresh the storage plan.
inline constexpr int kMemoryRefresh = 10;

// Handles of the loaded panels (0 while not loaded). Written on the UI
// thread when the panels are loaded, read by the worker.
struct AgentPanels {
    std::atomic<int> panelHandle{0};      // MonitorPanel
    std::atomic<int> menuHandle{0};       // its menu bar
    std::atomic<int> panelEvSample{0};    // SamplingEventsPanel
    std::atomic<int> panelEvRMS{0};       // RmsEventsPanel
    std::atomic<int> panelMemory{0};      // MemoryPanel
    std::atomic<int> panelEvRund{0};      // SignallingPanel
    std::atomic<int> panelDips{0};        // DipSettingsPanel
    std::atomic<int> panelEv{0};          // EventGeneratorPanel
    std::atomic<int> panelEvents{0};      // EventsPanel
    std::atomic<int> panelConditions{0};  // ConditionsPanel
    std::atomic<int> setupRanges{0};      // RangesPanel
    std::atomic<int> setupMeas{0};        // MeasuringPanel
    std::atomic<int> setupSave{0};        // SavingPanel
};

AgentPanels& agentPanels();

}  // namespace agent
