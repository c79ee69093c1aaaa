/*
 * Starts the viewer in a fixed order. It registers the resource tables if the resource file is
 * unknown, then binds every callback name, then loads the start-up panels and menu bars. After
 * that it reads the language setting, localises each loaded panel and both menu bars, and shows
 * the main window. Project selection is offered last, so it appears over the visible main window.
 */
#include "viewer/app/start_viewer.h"

#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/localize.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "platform/ui/status.h"
#include "shared/project_files.h"
#include "viewer/app/close_handlers.h"
#include "viewer/app/menu_commands.h"
#include "viewer/export/output_commands.h"
#include "viewer/graph/graph_callbacks.h"
#include "viewer/language/label_files.h"
#include "viewer/language/switch_language.h"
#include "viewer/launcher/launcher_callbacks.h"
#include "viewer/online/online_view.h"
#include "viewer/open/load_project.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/results/dips_panel_callbacks.h"
#include "viewer/settings/viewer_settings.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"
#include "viewer/subproject/subproject_callbacks.h"
#include "viewer/views/view_callbacks.h"

namespace viewer {

// Names pair with menu functions, four template and report commands sharing cbNoAction; afterwards
// each later view's register function binds its own names.
void registerViewerCallbacks() {
    const struct {
        const char* name;
        ui::MenuCallback fn;
    } menus[] = {
        {"cbOpenProject", cbOpenProject},
        {"cbRefresh", cbRefresh},
        {"cbCopyHDD", cbCopyHDD},
        {"cbQuit", cbQuit},
        {"cbView", cbView},
        {"cbViewPrDesr", cbViewPrDesr},
        {"cbHarmView", cbHarmView},
        {"cbViewResultsTable", cbViewResultsTable},
        {"cbExport", cbExport},
        {"cbExportScreen", cbExportScreen},
        {"cbComa", cbComa},
        {"cbMenuOnlineView", cbMenuOnlineView},
        {"cbCreateTemplate", cbNoAction},
        {"cbLoadReport", cbNoAction},
        {"cbReportOptions", cbNoAction},
        {"cbYAxis", cbNoAction},
        {"cbGraphOptions", graph::cbGraphOptions},
        {"cbSwitchLanguage", cbSwitchLanguage},
    };
    for (const auto& m : menus) ui::registerMenuCallback(m.name, m.fn);
    ui::registerPanelCallback("cbPanel", cbPanel);
    // The three window-style panels share one handler that only hides them.
    for (const char* name : {"cbPanelDescription", "cbKDData", "cbResults"})
        ui::registerPanelCallback(name, cbHidePanel);
    ui::registerCallback("cbDescrClose", cbRemovePopup);
    ui::registerCallback("cbKDValueCancel", cbRemovePopup);
    ui::registerCallback("cbClose", cbClose);
    ui::registerCallback("cbPrintDescr", cbPrintDescr);
    registerLauncherCallbacks();
    registerOutputCallbacks();
    registerOnlineViewCallbacks();
    registerSubProjectCallbacks();
    graph::registerGraphCallbacks();
    registerViewCallbacks();
    registerDipsPanelCallbacks();
}

int startViewer() {
    ui::PanelResource probe;
    // The probe only tests whether the resource file is known; registration happens just on
    // UIE_FILE_NOT_FOUND, and any other result leaves the tables as they are.
    if (ui::findPanelResource(kViewerResourceFile, kMainPanelId, probe) == ui::UIE_FILE_NOT_FOUND)
        registerViewerResources();
    registerViewerCallbacks();
    ui::leaveOutOfFileSelection("*.hdr", kd::measurementInfoPath());
    ViewerPanels& panels = viewerPanels();
    LanguageState& lang = viewerState().languageState;

    // One table serves both the loading and the localising below, so a panel added here gets both.
    const struct {
        int* handle;
        int id;
    } startupPanels[] = {{&panels.mainPanel, kMainPanelId},
                         {&panels.formatGraphPanel, kFormatGraphPanelId},
                         {&panels.analysisPanel, kAnalysisPanelId},
                         {&panels.descriptionPanel, kDescriptionPanelId},
                         {&panels.signalFeaturesPanel, kSignalFeaturesPanelId},
                         {&panels.statisticsPanel, kStatisticsPanelId}};
    for (const auto& p : startupPanels) {
        *p.handle = ui::LoadPanel(0, kViewerResourceFile, p.id);
        // The first panel that fails to load ends the start-up with -1; panels loaded before it
        // keep their handles and nothing is shown.
        if (*p.handle < 0) return -1;
    }
    // The graph is a control of the main panel, so the graph handle is the main panel's.
    panels.graphPanel = panels.mainPanel;
    panels.popupMenuBar = ui::LoadMenuBar(0, kViewerResourceFile, kPopupMenuBarId);
    if (panels.popupMenuBar < 0) return -1;
    // The main menu bar comes with the main panel instead of being loaded on its own.
    panels.mainMenuBar = ui::GetPanelMenuBar(panels.mainPanel);

    // A missing, short or foreign settings file starts the viewer in English.
    lang.language = 0;
    // Any language value other than 1 in a loaded settings file also keeps English.
    if (LoadIniFile(&lang.viewerSettings) == 0 && lang.viewerSettings.language == 1) lang.language = 1;

    lang.directoryPath = fileio::programFolder();
    lang.languageFiles = languageFilePaths(lang.directoryPath);
    registerViewerLabelFiles(lang.languageFiles);
    // The language is 0 or 1 here, so languageFilePaths must give at least two entries.
    const std::string& labels = lang.languageFiles[static_cast<size_t>(lang.language)];
    for (const auto& p : startupPanels) ui::LocalizePanel(*p.handle, labels);
    ui::LocalizeMenuBar(panels.mainMenuBar, labels);
    ui::LocalizeMenuBar(panels.popupMenuBar, labels);

    ui::SetCtrlAttribute(panels.mainPanel, mainpanel::kGraph, ui::ATTR_GRAPH_BGCOLOR, 0xC0C0C0);
    ui::DisplayPanel(panels.mainPanel);
    // startViewer returns 0 whatever the project selection ends in.
    loadProject();
    return 0;
}

int runViewer() {
    // The event loop runs only after a successful start and returns once a quit is requested.
    if (startViewer() < 0) return -1;
    ui::RunUserInterface();
    return 0;
}

}  // namespace viewer
