/*
 * Carries out the language command. It reads the chosen language and registers both label files.
 * It relabels the panels loaded at start-up, both menu bars and the graph's texts from the file of
 * that language. It then saves the choice in the settings file and tells the user that a restart
 * completes the switch. The label files are registered on every call, before any panel is
 * localized, because LocalizePanel and LocalizeMenuBar look the texts up by these paths.
 */
#include "viewer/language/switch_language.h"

#include <string>

#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/localize.h"
#include "platform/ui/popup.h"
#include "viewer/graph/plot_texts.h"
#include "viewer/language/app_language.h"
#include "viewer/language/german_labels.h"
#include "viewer/language/label_files.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/settings/viewer_settings.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/writes/write_failures.h"

namespace viewer {
namespace {

// The graph keeps the title and axis names its last plot gave it; they follow the switch too.
void relabelGraphTexts(int panel, int control, bool german) {
    // Each attribute is read and translated on its own. One that cannot be read (negative return)
    // is skipped, and the others are still relabelled.
    for (int attribute : {ui::ATTR_LABEL_TEXT, ui::ATTR_XNAME, ui::ATTR_YNAME}) {
        std::string text;
        if (ui::GetCtrlAttribute(panel, control, attribute, text) < 0) continue;
        ui::SetCtrlAttribute(panel, control, attribute, graph::graphTextIn(text, german, germanTexts()));
    }
}

}  // namespace

void SwitchLanguage() {
    LanguageState& lang = viewerState().languageState;
    // On a negative return the panels, settings and stored paths all stay as they were.
    if (GetAppLanguage(&lang.language) < 0) return;
    // Any value other than 1 becomes 0, so it is always a valid index into the two-element
    // languageFiles: 1 German, anything else English.
    lang.language = lang.language == 1 ? 1 : 0;

    lang.directoryPath = fileio::programFolder();
    lang.languageFiles = languageFilePaths(lang.directoryPath);
    registerViewerLabelFiles(lang.languageFiles);
    const std::string& labels = lang.languageFiles[static_cast<size_t>(lang.language)];
    const ViewerPanels& panels = viewerPanels();
    for (int panel : {panels.mainPanel, panels.formatGraphPanel, panels.analysisPanel, panels.descriptionPanel,
                      panels.signalFeaturesPanel, panels.statisticsPanel})
        ui::LocalizePanel(panel, labels);
    ui::LocalizeMenuBar(panels.mainMenuBar, labels);
    ui::LocalizeMenuBar(panels.popupMenuBar, labels);
    relabelGraphTexts(panels.graphPanel, mainpanel::kGraph, lang.language == 1);

    // The graph texts read the language from the settings record, so both change together.
    lang.viewerSettings.language = lang.language;
    // A failed save is only reported. The relabelling already done stays, and the message below is
    // still shown.
    if (SaveIniFile(lang.viewerSettings) != 0) reportWriteFailure(settingsFilePath());

    if (lang.language == 0)
        ui::MessagePopup("Neu language", "You have to start the KDViewer neu to switch to the neu language");
    else
        ui::MessagePopup(
            "Sprachumschaltung",
            "Die vollst\xE4ndige Umschaltung auf neue Sprache\nerfolgt nach dem erneuten Starten des Programms");
}

void cbSwitchLanguage(int, int, void*, int) { SwitchLanguage(); }

}  // namespace viewer
