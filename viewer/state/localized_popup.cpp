/*
 * Shows a panel as a popup and relabels it from the label file of the viewer's current language.
 */
#include "viewer/state/localized_popup.h"

#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {

void installLocalizedPopup(int panel) {
    ui::InstallPopup(panel);
    ui::LocalizePanel(panel, viewerState().languageState.labelFile());
}

}  // namespace viewer
