/*
 * Sizes every per-item vector of a plot-item state to one count and resets its values.
 */
#include "viewer/launcher/plot_items.h"

namespace viewer {

void allocatePlotItems(PlotItemState& items, int count) {
    // A zero or negative count gives zero items, so every vector ends up empty.
    const size_t n = count > 0 ? static_cast<size_t>(count) : 0;
    items.plotItemCount = static_cast<int>(n);
    items.plotItemSelected.assign(n, 0);
    items.plotItemPlot.assign(n, 0);
    items.plotItemStyle.assign(n, 0);
    items.plotItemLineStyle.assign(n, 0);
    items.plotItemPointStyle.assign(n, 0);
    items.plotItemColor.resize(n);
    // Only the first fifteen items take colours from the table; all later items get 0xFF0000.
    for (size_t i = 0; i < n; ++i) items.plotItemColor[i] = i < 15 ? kDefaultPlotColors[i] : 0xFF0000;
    items.pointFrequency = 1;
}

}  // namespace viewer
