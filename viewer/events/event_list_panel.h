#pragma once
// The event lists and the waveform event on the panels: rows read from the
// project's event files, and the chosen waveform event loaded into recordList.
#include <string>

namespace viewer {

// Clears the list and appends one row per event file (value = file number):
// waveform events for mode -1, else the r.m.s. or signalling events that
// eventFileKind and signallingEvents select.
void SetTimeValues(int panel, int control, const std::string& headerPath, int mode);

// Loads the waveform event chosen in the analysis panel's event list into
// recordList (dataKind -1 records), sets plotItemCount, pointFrequency and
// samplingFrequency, and names the plot items by the project's waveformChannels.
// A missing or damaged file leaves recordList absent and the plot items empty,
// with a message; no choice leaves both the same way without one.
void loadEventMod(const std::string& headerPath, int);

}  // namespace viewer
