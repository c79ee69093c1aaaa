/*
 * Keeps one row per item in the rated list. Each row's value is the item index, so rows are found,
 * replaced and removed by item rather than by position.
 */
#include "viewer/graph/rated_list.h"

#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "viewer/graph/main_graph.h"
#include "viewer/graph/plot_texts.h"
#include "viewer/panels/kdview_ids.h"

namespace viewer::graph {

void addRatedRow(int item, const std::string& label, double min, double max) {
    const int main = mainPanel();
    int top = 0, left = 0, height = 0, width = 0;
    // The width is measured on every call, so the rows' columns follow the list's current size.
    ui::GetCtrlBoundingRect(main, mainpanel::kRatedList, top, left, height, width);
    const std::string row = ratedRow(label, width, min, max);
    int index = -1;
    // Replacing an existing row keeps the list at one row per item.
    if (ui::GetIndexFromValue(main, mainpanel::kRatedList, index, item) >= 0 && index >= 0)
        ui::ReplaceListItem(main, mainpanel::kRatedList, index, row, item);
    else
        ui::InsertListItem(main, mainpanel::kRatedList, -1, row, item);
}

void removeRatedRow(int item) {
    const int main = mainPanel();
    int index = -1;
    // Loops until no row holds the item, so duplicates go too.
    while (ui::GetIndexFromValue(main, mainpanel::kRatedList, index, item) >= 0 && index >= 0)
        ui::DeleteListItem(main, mainpanel::kRatedList, index, 1);
}

}  // namespace viewer::graph
