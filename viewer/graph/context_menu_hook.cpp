#include "viewer/graph/context_menu_hook.h"

namespace viewer::graph {

// Filled by the context menu's dimming (SetPopupMenuDimmed(0, 0, 0, 1, 1)).
void dimGraphContextMenu() {}

}  // namespace viewer::graph
