/*
 * Panel and control callbacks that react only to a close or a commit event: they confirm and quit,
 * hide a window, take away the topmost popup, discard the protocol panel or print its text. Each
 * returns 0 whatever event arrives.
 */
#include "viewer/app/close_handlers.h"

#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "viewer/export/print_text_box.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_panels.h"

namespace viewer {

int cbPanel(int, int event, void*, int, int) {
    // The program quits only when the confirmation popup returns 1; any other answer keeps it
    // running.
    if (event == ui::EVENT_CLOSE && ui::ConfirmPopup("Confirm exit", "Do you really want to quit KD Viewer?") == 1)
        ui::QuitUserInterface(0);
    return 0;
}

int cbHidePanel(int panel, int event, void*, int, int) {
    if (event == ui::EVENT_CLOSE) ui::HidePanel(panel);
    return 0;
}

int cbRemovePopup(int, int, int event, void*, int, int) {
    if (event == ui::EVENT_COMMIT) ui::RemovePopup(0);
    return 0;
}

int cbClose(int, int, int event, void*, int, int) {
    if (event != ui::EVENT_COMMIT) return 0;
    ui::RemovePopup(0);
    ViewerPanels& panels = viewerPanels();
    // The handle is discarded only while it is positive and is then zeroed, so a repeated close
    // discards nothing twice.
    if (panels.enProtocolPanel > 0) ui::DiscardPanel(panels.enProtocolPanel);
    panels.enProtocolPanel = 0;
    return 0;
}

int cbPrintDescr(int panel, int, int event, void*, int, int) {
    if (event == ui::EVENT_COMMIT) PrintTextBox(panel, enprotocolpanel::kText);
    return 0;
}

}  // namespace viewer
