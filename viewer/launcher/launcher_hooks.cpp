#include "viewer/launcher/launcher_hooks.h"

namespace viewer {

// Filled by the event file lists.
void SetTimeValues(int, int, const std::string&, int) {}

// Filled by the plot quantity lists.
void InsertPlotItems(int) {}

// Filled by the main graph's time axis.
void SetXAxisMode(int, int, int) {}

// Filled by the waveform events.
int loadEventMod(const std::string&, int) { return 0; }

// Filled by the flicker preparation.
PrepareResult PrepareFlickerBuffer(const PrepareInput&, Progress&) { return {}; }

// Filled by the signalling preparation.
PrepareResult PrepareSignalBuffer(const PrepareInput&, Progress&) { return {}; }

// Filled by the inputs preparation.
PrepareResult PrepareIOBuffer(const PrepareInput&, Progress&) { return {}; }

}  // namespace viewer
