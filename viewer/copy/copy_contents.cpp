/*
 * Shows the copy-contents popup with its five kinds checked, waits for OK and reads the five check
 * marks back into checked. The panel is loaded fresh on each call and discarded before returning.
 */
#include "viewer/copy/copy_contents.h"

#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/localized_popup.h"
#include "viewer/state/viewer_state.h"

namespace viewer {

bool chooseCopyContents(std::array<bool, 5>& checked) {
    const int panel = ui::LoadPanel(0, kViewerResourceFile, kCopyContentsPanelId);
    if (panel < 0) return false;
    // List positions 0 to 4 match the entries of checked one to one.
    for (int i = 0; i < 5; ++i) ui::CheckListItem(panel, copycontentspanel::kKinds, i, 1);
    installLocalizedPopup(panel);
    int control = 0;
    // Closed with Esc: nothing is copied.
    if (ui::GetUserEvent(panel, {copycontentspanel::kOk}, control) != ui::EVENT_COMMIT) {
        ui::RemovePopup(0);
        ui::DiscardPanel(panel);
        return false;
    }
    // The wait cursor is switched on before reading and is left on when true is returned.
    ui::SetWaitCursor(1);
    for (int i = 0; i < 5; ++i) {
        int on = 0;
        ui::IsListItemChecked(panel, copycontentspanel::kKinds, i, on);
        // checked is written only after OK; when false is returned it keeps its earlier values.
        checked[static_cast<size_t>(i)] = on != 0;
    }
    ui::RemovePopup(0);
    ui::DiscardPanel(panel);
    return true;
}

}  // namespace viewer
