#include "viewer/launcher/launcher_hooks.h"

#include "viewer/events/event_list_panel.h"
#include "viewer/graph/time_axis.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/flicker_preparation.h"
#include "viewer/prepare/io_preparation.h"
#include "viewer/prepare/signal_preparation.h"
#include "viewer/quantities/insert_plot_items.h"
#include "viewer/state/viewer_panels.h"

namespace viewer {

// The event file lists.
void SetTimeValues(int panel, int control, const std::string& headerPath, int mode) {
    fillEventList(panel, control, headerPath, mode);
}

// The plot quantity lists.
void InsertPlotItems(int kind) { insertPlotItems(viewerPanels().mainPanel, mainpanel::kPlotItems, kind); }

// The main graph's time axis.
void SetXAxisMode(int mode, int withDate, int whole) { graph::SetXAxisMode(mode, withDate, whole); }

// The waveform events; the second argument has no effect.
int loadEventMod(const std::string& headerPath, int) {
    loadWaveformEvent(headerPath);
    return 0;
}

// The flicker preparation.
PrepareResult PrepareFlickerBuffer(const PrepareInput& input, Progress& progress) {
    return prepareFlicker(input, progress);
}

// The signalling preparation (it shows no progress).
PrepareResult PrepareSignalBuffer(const PrepareInput& input, Progress&) { return prepareSignalling(input); }

// The inputs preparation.
PrepareResult PrepareIOBuffer(const PrepareInput& input, Progress& progress) { return prepareInputs(input, progress); }

}  // namespace viewer
