#pragma once
// The configuration sequence of a recording: the command lines built from
// `para`, written into "logconf.cfg" and, for a recording on the PC, sent to
// the analyzer one by one with a completion wait.
#include <string>

#include "shared/measurement_parameters.h"

namespace agent {

inline constexpr const char* kLoggerConfigFile = "logconf.cfg";
// The logger's own folder in front of every project base name on its disk.
inline constexpr const char* kLoggerProjectPrefix = "/home/operator/";

// The formula text of the script dialog; sent with every PC start.
inline std::string formula;

// Empties the command buffer and returns it; nothing reads it.
std::string& PrepareCmd();

// The multiplier sent with "GMUL"; without a sampling frequency (no snapshot
// set up), that of the first frequency the snapshot sheet offers.
int cycleMultiplier(const kd::MeasurementParameters& p);
// The formula command: "FORM" and the formula between double quotes, its last
// character (normally the line feed of the text box) giving way to the closing
// quote; "FORM \"\"" for an empty formula. Ends with a line feed.
std::string formulaCommand(const std::string& formulaText);
// The interval line of "logconf.cfg": "0" for 0.2 s, else "%f".
std::string intervalLine(float storageInterval);

// Range commands, the switch to the short language and the measuring mode,
// for channels 1 to `channels`. Every line goes into the open file (a fileio
// handle); unless `para` is a logger recording, it is also sent on
// runState().id. The first failure shows its message and ends the routine;
// false when it was a line the file did not take.
bool PrepareRanges(int channels, int file);
// Recording length, flicker interval, signalling bin, multiplier, binary
// format and (PC only) the formula, with the same rules.
bool PrepareParameter(int file);

}  // namespace agent
