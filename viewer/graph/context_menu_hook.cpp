/*
 * Gives the main graph the same item dimming as graph targets.
 */
#include "viewer/graph/context_menu_hook.h"

#include "viewer/export/popup_menu_items.h"

namespace viewer::graph {

void dimGraphContextMenu() { SetPopupMenuDimmed(0, 0, 0, 1, 1); }

}  // namespace viewer::graph
