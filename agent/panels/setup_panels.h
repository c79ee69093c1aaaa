#pragma once
// Resource ids and control numbers of the event settings, the storage
// planning, the ranges panel and the parts of the measuring and saving
// panels that the stored parameters are shown in.
#include <array>

namespace agent {

inline constexpr int kConditionsPanelId = 1;
inline constexpr int kDipSettingsPanelId = 2;
inline constexpr int kSignallingPanelId = 4;
inline constexpr int kEventsPanelId = 6;
inline constexpr int kEventGeneratorPanelId = 7;
inline constexpr int kRangesPanelId = 10;
inline constexpr int kMeasuringPanelId = 13;
inline constexpr int kSavingPanelId = 14;

// A condition list holds at most this many lines.
inline constexpr int kMaxConditionLines = 3;

// SamplingEventsPanel, sheet 1: waveform snapshots.
namespace sampling {
inline constexpr int kConditions = 2;
inline constexpr int kSheetValue = 3;
inline constexpr int kQuantity = 4;
inline constexpr int kDirection = 5;
inline constexpr int kThreshold = 7;
inline constexpr int kInsert = 9;
inline constexpr int kInputs = 10;    // checklist of 4
inline constexpr int kChannels = 11;  // checklist: voltages, currents
inline constexpr int kPreTrigger = 12;
inline constexpr int kFrequency = 13;
inline constexpr int kPostTrigger = 14;
inline constexpr int kTransferTime = 15;
inline constexpr int kLargeBuffer = 16;
inline constexpr int kDelete = 17;
}  // namespace sampling

// RmsEventsPanel, sheet 2: r.m.s. events.
namespace rms {
inline constexpr int kConditions = 2;
inline constexpr int kQuantity = 3;
inline constexpr int kDirection = 4;
inline constexpr int kThreshold = 5;
inline constexpr int kInsert = 6;
inline constexpr int kDelete = 7;
inline constexpr int kInputs = 9;  // checklist of 4
inline constexpr int kSheetValue = 10;
inline constexpr int kEventFileSeconds = 11;
}  // namespace rms

// SignallingPanel, sheet 3.
namespace signalling {
inline constexpr int kThreshold = 2;
inline constexpr int kFrequency = 3;
inline constexpr int kSheetValue = 4;
inline constexpr int kHoldSeconds = 5;
}  // namespace signalling

// DipSettingsPanel, sheet 4.
namespace dips {
inline constexpr int kThreshold = 2;
inline constexpr int kReferenceVoltage = 3;
}  // namespace dips

// EventGeneratorPanel: the tab control of the four sheets.
namespace eventGenerator {
inline constexpr int kOk = 2;
inline constexpr int kCancel = 3;
inline constexpr int kTabCanvas = 4;
}  // namespace eventGenerator

// ConditionsPanel.
namespace conditionsPanel {
inline constexpr int kOk = 2;
}  // namespace conditionsPanel

// EventsPanel: the older event settings, loaded and filled, never shown.
namespace events {
inline constexpr int kOk = 2;
inline constexpr int kCancel = 3;
inline constexpr int kOption = 4;
inline constexpr int kManualTrigger = 5;
inline constexpr int kRmsInputs = 6;
inline constexpr int kSamplingInputs = 7;
inline constexpr int kChannels = 8;
inline constexpr int kPostTrigger = 9;
inline constexpr int kPreTrigger = 10;
inline constexpr int kInternalDetail = 11;
inline constexpr int kSwitch = 12;
inline constexpr int kInputSwitch = 13;
inline constexpr int kInternalSwitch = 14;
inline constexpr int kShowConditions = 15;
}  // namespace events

// MemoryPanel: storage planning.
namespace memory {
inline constexpr int kSignallingSwitch = 3;
inline constexpr int kRmsSwitch = 4;
inline constexpr int kSamplingSwitch = 5;
inline constexpr int kFrequencySwitch = 6;
inline constexpr int kHalfWaveSwitch = 7;
inline constexpr int kSignallingLimit = 8;
inline constexpr int kRmsLimit = 9;
inline constexpr int kOk = 10;  // also fired by the start
inline constexpr int kCancel = 11;
inline constexpr int kSamplingLimit = 12;
inline constexpr int kFreeMB = 13;
inline constexpr int kLimitsMB = 14;
inline constexpr int kTotalMB = 15;
inline constexpr int kDuration = 16;
inline constexpr int kCalculate = 17;
}  // namespace memory

// RangesPanel, per channel 1 to 4.
namespace ranges {
inline constexpr std::array<int, 4> kVoltageRange = {9, 4, 3, 2};
inline constexpr std::array<int, 4> kCurrentRange = {8, 7, 6, 5};
inline constexpr std::array<int, 4> kVoltageScale = {19, 18, 17, 16};
inline constexpr std::array<int, 4> kCurrentScale = {15, 14, 13, 12};
inline constexpr std::array<int, 4> kExternalSensor = {26, 24, 22, 20};
inline constexpr std::array<int, 4> kClamp = {27, 25, 23, 21};
inline constexpr int kOk = 10;
inline constexpr int kRefresh = 11;  // fired at start-up and by SetSavedParameters; no callback
inline constexpr int kCancel = 28;
inline constexpr int kClampNote = 29;  // why the clamps are dimmed, shown without a clamp table
inline constexpr const char* kNoClampTableNote =
    "No clamps to choose: the program folder holds no clamp table \"CLAMPS.CFG\"";
}  // namespace ranges

// MeasuringPanel: the controls the stored parameters are shown in.
namespace measuring {
inline constexpr int kTitle = 2;
inline constexpr int kPlace = 3;
inline constexpr int kDescription = 4;  // text box, six lines
inline constexpr int kStorageInterval = 5;
inline constexpr int kFlickerInterval = 6;
inline constexpr int kFlickerSystem = 7;
inline constexpr int kFilter1 = 8;
inline constexpr int kFilter2 = 9;
inline constexpr int kRefresh = 10;  // fired by SetSavedParameters; carries cbMeasParam
inline constexpr int kFileSetLength = 12;
}  // namespace measuring

// SavingPanel.
namespace saving {
inline constexpr int kFolder = 6;
}  // namespace saving

}  // namespace agent
