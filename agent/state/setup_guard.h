#pragma once
// What every setup panel's confirmation checks first: no recording runs, and
// the numbers typed lie within their controls' limits.
#include <initializer_list>

namespace agent {

inline constexpr const char* kSettingsLockedText = "The measurement is running. Stop it before changing the settings.";

// True (after a message) while a recording on the PC runs.
bool refusedWhileRecording();

// False (after a message naming the control and its limits, with the focus
// on it) for the first numeric control whose value lies outside its
// minimum and maximum or is not a number.
bool valuesWithinLimits(int panel, std::initializer_list<int> controls);

}  // namespace agent
