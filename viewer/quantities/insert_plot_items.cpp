#include "viewer/quantities/insert_plot_items.h"

#include "platform/ui/lists.h"
#include "viewer/quantities/plot_item_labels.h"

namespace viewer {

void insertPlotItems(int panel, int control, int kind) {
    const auto labels = plotItemLabels(kind);
    if (labels.empty()) return;
    if (plotItemsReplaceList(kind)) ui::ClearListCtrl(panel, control);
    for (size_t i = 0; i < labels.size(); ++i) ui::InsertListItem(panel, control, -1, labels[i], static_cast<int>(i));
}

}  // namespace viewer
