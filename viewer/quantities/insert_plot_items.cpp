/*
 * Turns an analysis kind's plot labels into list items: plotItemLabels supplies them,
 * plotItemsReplaceList decides whether the list is cleared first, and InsertPlotItems aims this at
 * the main panel's plot-item checklist.
 */
#include "viewer/quantities/insert_plot_items.h"

#include "platform/ui/lists.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/quantities/plot_item_labels.h"
#include "viewer/state/viewer_panels.h"

namespace viewer {

void fillPlotItemList(int panel, int control, int kind) {
    const auto labels = plotItemLabels(kind);
    if (labels.empty()) return;
    if (plotItemsReplaceList(kind)) ui::ClearListCtrl(panel, control);
    for (size_t i = 0; i < labels.size(); ++i) ui::InsertListItem(panel, control, -1, labels[i], static_cast<int>(i));
}

void InsertPlotItems(int kind) { fillPlotItemList(viewerPanels().mainPanel, mainpanel::kPlotItems, kind); }

}  // namespace viewer
