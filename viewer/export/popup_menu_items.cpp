/*
 * Sets the dimmed state of the five items in one pass, which needs their ids to run consecutively
 * from popupmenu::kCopy.
 */
#include "viewer/export/popup_menu_items.h"

#include "platform/ui/attributes.h"
#include "platform/ui/menus.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"

namespace viewer {

void SetPopupMenuDimmed(int d3, int d4, int d5, int d6, int d7) {
    const int bar = viewerPanels().popupMenuBar;
    const int dimmed[] = {d3, d4, d5, d6, d7};
    for (int i = 0; i < 5; ++i) ui::SetMenuBarAttribute(bar, popupmenu::kCopy + i, ui::ATTR_MENU_DIMMED, dimmed[i]);
}

}  // namespace viewer
