/*
 * Runs the language dialog modally. It loads the panel, presets its ring, localises it with the
 * label file in use, waits for a commit and writes the chosen index back.
 */
#include "viewer/language/app_language.h"

#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/panels.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/state/viewer_state.h"

namespace viewer {

int GetAppLanguage(int* language) {
    if (!language) return -1;
    const int panel = ui::LoadPanel(0, kViewerResourceFile, kLanguagePanelId);
    if (panel < 0) return -1;
    // Any value other than 1 preselects index 0.
    ui::SetCtrlVal(panel, languagepanel::kLanguage, *language == 1 ? 1 : 0);
    ui::LocalizePanel(panel, viewerState().languageState.labelFile());
    ui::DisplayPanel(panel);
    int control = 0;
    // Closed with Esc: no choice, the language stays.
    if (ui::GetUserEvent(panel, {languagepanel::kOk, languagepanel::kLanguage}, control) != ui::EVENT_COMMIT) {
        // The panel is discarded on both paths, so no dialog is left loaded.
        ui::DiscardPanel(panel);
        return -1;
    }
    int chosen = 0;
    ui::GetCtrlVal(panel, languagepanel::kLanguage, chosen);
    *language = chosen;
    ui::DiscardPanel(panel);
    return 0;
}

}  // namespace viewer
