#pragma once
// What the launcher calls in views and preparations built later. Each stays
// an empty function until its view fills it.
#include <string>

#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"

namespace viewer {

// Fills a list with the event files that eventFileKind, signallingEvents and mode select.
void SetTimeValues(int panel, int control, const std::string& headerPath, int mode);
// Fills the main panel's plot-item checklist with the quantities of a kind.
void InsertPlotItems(int kind);
// Labels the main graph's X axis with times or numbers.
void SetXAxisMode(int mode, int withDate, int whole);
// Loads the chosen waveform event into recordList and the main graph.
int loadEventMod(const std::string& headerPath, int mode);
// The flicker, signalling and inputs preparations.
PrepareResult PrepareFlickerBuffer(const PrepareInput& input, Progress& progress);
PrepareResult PrepareSignalBuffer(const PrepareInput& input, Progress& progress);
PrepareResult PrepareIOBuffer(const PrepareInput& input, Progress& progress);

}  // namespace viewer
