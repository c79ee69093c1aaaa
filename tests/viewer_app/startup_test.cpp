// Start-up: panels and menu bars in their handles, the language from the
// settings file, localisation, the project selection, the exit question.
#include <gtest/gtest.h>

#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/popup.h"
#include "platform/ui/textbox.h"
#include "platform/ui/view.h"
#include "tests/viewer_app/viewer_fixture.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"
#include "viewer/settings/viewer_settings.h"

namespace viewertest {
namespace {

using namespace viewer;

// Helpers for the start-up tests: writeLanguage stores a settings record with the given language
// before the viewer starts; title and menuName read back a panel title and a main-menu item name.
struct StartupTest : ViewerTest {
    void writeLanguage(int32_t language) {
        ViewerSettingsRecord settings;
        settings.language = language;
        // An ASSERT in this void helper only leaves the helper, so the test goes on after a failed
        // save.
        ASSERT_EQ(SaveIniFile(settings), 0);
    }
    std::string title(int panel) {
        std::string t;
        ui::GetPanelAttribute(panel, ui::ATTR_TITLE, t);
        return t;
    }
    std::string menuName(int item) {
        std::string name;
        ui::GetMenuBarAttribute(panels().mainMenuBar, item, ui::ATTR_ITEM_NAME, name);
        return name;
    }
};

TEST_F(StartupTest, LoadsTheStartupPanelsAndOffersTheProjectSelectionInEnglish) {
    start();
    const ViewerPanels& p = panels();
    for (int h : {p.mainPanel, p.formatGraphPanel, p.analysisPanel, p.descriptionPanel, p.signalFeaturesPanel,
                  p.statisticsPanel, p.mainMenuBar, p.popupMenuBar})
        EXPECT_GE(h, 1000);
    // The graph panel handle is the main panel handle itself, not a panel of its own.
    EXPECT_EQ(p.graphPanel, p.mainPanel);
    EXPECT_EQ(state().languageState.language, 0);
    EXPECT_EQ(state().languageState.directoryPath, tmp.path());
    // Both language files lie in the settings folder: index 0 ends in .lwd, index 1 in .lwl.
    EXPECT_EQ(state().languageState.languageFiles[0], fileio::joinPath(tmp.path(), "deutsch.lwd"));
    EXPECT_EQ(state().languageState.languageFiles[1], fileio::joinPath(tmp.path(), "deutsch.lwl"));

    // Six panels, then the two menu bars, all with the English file.
    const auto calls = ui::localizeCalls();
    // Exactly eight localise calls: six panels, then the two menu bars, in the order listed below.
    ASSERT_EQ(calls.size(), 8u);
    const int order[] = {p.mainPanel,           p.formatGraphPanel, p.analysisPanel, p.descriptionPanel,
                         p.signalFeaturesPanel, p.statisticsPanel,  p.mainMenuBar,   p.popupMenuBar};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].handle, order[i]);
        // The menu-bar flag is set only for the last two calls, indexes 6 and 7.
        EXPECT_EQ(calls[i].menuBar, i >= 6);
        EXPECT_EQ(calls[i].file, state().languageState.languageFiles[0]);
        EXPECT_EQ(calls[i].status, 0);
    }
    EXPECT_EQ(title(p.mainPanel), "KD Viewer");
    int visible = 0;
    ui::GetPanelAttribute(p.mainPanel, ui::ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
    int color = 0;
    ui::GetCtrlAttribute(p.mainPanel, mainpanel::kGraph, ui::ATTR_GRAPH_BGCOLOR, color);
    EXPECT_EQ(color, 0xC0C0C0);
    // The cancelled selection leaves the logger commands dimmed.
    EXPECT_EQ(dimmedItem(mainmenu::kOnlineView), 1);
    EXPECT_EQ(dimmedItem(mainmenu::kCopyToDisk), 1);
}

TEST_F(StartupTest, TheProjectSelectionStartsInTheProjectsFolderAndAsksForHeaders) {
    host.answerCancel();
    // The selection is cancelled, so start-up finishes with no project loaded and the last popup
    // is the file selection.
    ASSERT_EQ(startViewer(), 0);
    const auto call = host.lastCall();
    ASSERT_TRUE(call.has_value());
    EXPECT_EQ(call->kind, ui::PopupKind::FileSelect);
    EXPECT_EQ(call->file.title, "Select KD project name to load data or cancel for no loading!");
    EXPECT_EQ(call->file.defaultFolder, tmp.path());
    EXPECT_EQ(call->file.defaultSpec, "*.hdr");
    EXPECT_TRUE(call->file.restrictExtension);
    EXPECT_TRUE(call->file.allowCancel);
}

TEST_F(StartupTest, ADamagedHeaderChosenAtStartUpLeavesTheViewerEmpty) {
    // A header of 100 bytes all set to 7 cannot be read, so choosing it shows an error and loads
    // nothing.
    tmp.write("broken.hdr", std::vector<unsigned char>(100, 7));
    host.answerPath(tmp.file("broken.hdr"));
    ASSERT_EQ(startViewer(), 0);
    ASSERT_TRUE(host.lastCall().has_value());
    EXPECT_EQ(host.lastCall()->title, "Error");
    std::string shown = "?";
    ui::GetCtrlVal(panels().mainPanel, mainpanel::kProjectPath, shown);
    // The path control is preset to "?", so an empty value shows it was cleared.
    EXPECT_EQ(shown, "");
    EXPECT_EQ(state().project.projectPath, "");
    EXPECT_EQ(state().project.selectedPath, "");
}

TEST_F(StartupTest, GermanFromTheSettingsFileLocalisesPanelsAndMenus) {
    writeLanguage(1);
    start();
    EXPECT_EQ(state().languageState.language, 1);
    // With language 1 every localise call uses languageFiles[1].
    for (const auto& call : ui::localizeCalls()) EXPECT_EQ(call.file, state().languageState.languageFiles[1]);
    EXPECT_EQ(title(panels().descriptionPanel), "Projektbeschreibung");
    EXPECT_EQ(menuName(mainmenu::kOpen),
              "Projekt \xF6"
              "ffnen...");
    std::string item;
    ui::GetLabelFromIndex(panels().analysisPanel, analysispanel::kAnalysisKind, 2, item);
    EXPECT_EQ(item, "Oberschwingungen");
    // Back to English with the other file.
    ASSERT_EQ(ui::LocalizePanel(panels().descriptionPanel, state().languageState.languageFiles[0]), 0);
    EXPECT_EQ(title(panels().descriptionPanel), "Project description");
}

TEST_F(StartupTest, AForeignLanguageNumberOrAShortSettingsFileStartsInEnglish) {
    // Language 7 is neither 0 nor 1, and the viewer falls back to English.
    writeLanguage(7);
    start();
    EXPECT_EQ(state().languageState.language, 0);

    // The UI model is reset so the second start begins like the first.
    ui::resetModel();
    // A settings file of two bytes is too short to hold a settings record; the viewer still
    // starts, in English.
    tmp.write("kd_ini.bin", std::vector<unsigned char>{1, 0});
    start();
    EXPECT_EQ(state().languageState.language, 0);
}

TEST_F(StartupTest, AMissingStartupPanelEndsTheStartBeforeAnythingIsShown) {
    for (int id : {kMainPanelId, kStatisticsPanelId}) {
        ui::resetModel();
        registerViewerResources();
        // Each case takes one start-up panel out of the freshly registered tables.
        ui::removePanelResource(kViewerResourceFile, id);
        // Clearing the host makes calls() hold only what this run asks.
        host.clear();
        // runViewer returns -1, shows no popup and leaves every existing panel hidden.
        EXPECT_EQ(runViewer(), -1) << id;
        EXPECT_TRUE(host.calls().empty());
        for (int h : ui::panelHandles()) {
            int visible = 0;
            ui::GetPanelAttribute(h, ui::ATTR_PANEL_VISIBLE, visible);
            EXPECT_EQ(visible, 0);
        }
    }
}

TEST_F(StartupTest, ClosingTheMainPanelAsksAndQuitsOnlyWhenConfirmed) {
    start();
    int result = 0;
    // The first answer, 0, declines the exit question, so quits stays 0; the second, 1, confirms
    // it.
    host.answer(0);
    ui::CallPanelCallback(panels().mainPanel, ui::EVENT_CLOSE, 0, 0, &result);
    EXPECT_EQ(host.quits, 0);
    ASSERT_TRUE(host.lastCall().has_value());
    EXPECT_EQ(host.lastCall()->title, "Confirm exit");
    EXPECT_EQ(host.lastCall()->text, "Do you really want to quit KD Viewer?");
    host.answer(1);
    ui::CallPanelCallback(panels().mainPanel, ui::EVENT_CLOSE, 0, 0, &result);
    EXPECT_EQ(host.quits, 1);
    // The quit command asks nothing.
    host.clear();
    // The quit menu command quits at once: quits rises to 2 and the host records no question.
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kQuit, panels().mainPanel);
    EXPECT_EQ(host.quits, 2);
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(StartupTest, MenuCommandsShowPanelsAndToggleTheDecimalComma) {
    start();
    ui::RemovePopup(1);
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kDescription, panels().mainPanel);
    EXPECT_EQ(ui::popupStack().back(), panels().descriptionPanel);
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kAnalysis, panels().mainPanel);
    EXPECT_EQ(ui::popupStack().back(), panels().analysisPanel);
    // The description's close button takes the topmost popup away.
    int result = 0;
    // RemovePopup(0) takes the analysis panel off first, so the close button's removal of the
    // topmost popup leaves the stack empty.
    ui::RemovePopup(0);
    ui::CallCtrlCallback(panels().descriptionPanel, descriptionpanel::kClose, ui::EVENT_COMMIT, 0, 0, &result);
    EXPECT_TRUE(ui::popupStack().empty());

    int checked = -1;
    // Each call of the decimal-comma command flips its check mark: on after the first, off after
    // the second.
    for (int expected : {1, 0}) {
        ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kDecimalComma, panels().mainPanel);
        ui::GetMenuBarAttribute(panels().mainMenuBar, mainmenu::kDecimalComma, ui::ATTR_CHECKED, checked);
        EXPECT_EQ(checked, expected);
    }
    // A window-like popup is hidden when closed.
    ui::DisplayPanel(panels().statisticsPanel);
    ui::CallPanelCallback(panels().statisticsPanel, ui::EVENT_CLOSE, 0, 0, &result);
    int visible = 1;
    ui::GetPanelAttribute(panels().statisticsPanel, ui::ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 0);
}

TEST_F(StartupTest, CancelledExportAsksForATextFileAndExportsNothing) {
    start();
    // The save-file question is cancelled: the export asks for *.txt with a Save button, leaves
    // the wait cursor off and selects no project.
    host.answerCancel();
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kExportAll, panels().mainPanel);
    ASSERT_TRUE(host.lastCall().has_value());
    EXPECT_EQ(host.lastCall()->file.defaultSpec, "*.txt");
    EXPECT_EQ(host.lastCall()->file.button, ui::FileButton::Save);
    EXPECT_EQ(ui::GetWaitCursor(), 0);
    EXPECT_TRUE(state().project.selectedPath.empty());
}

}  // namespace
}  // namespace viewertest

namespace viewertest {
namespace {

using namespace viewer;

// The whole way of a user: start, choose a generated project, see it.
using StartupFlowTest = ViewerTest;

TEST_F(StartupFlowTest, StartsInGermanOpensTheChosenProjectAndShowsItsDescriptionAndOverview) {
    // A half hour with a 10 s storage interval gives 1800 / 10 = 180 interval records, all in a
    // single file.
    const std::string header = generate(0.5, 10.0f);
    ViewerSettingsRecord settings;
    settings.language = 1;
    ASSERT_EQ(SaveIniFile(settings), 0);
    // The file selection answers with the generated header, so start-up opens it after localising
    // in German.
    host.answerPath(header);
    ASSERT_EQ(startViewer(), 0);

    EXPECT_EQ(state().project.projectPath, header);
    EXPECT_EQ(text(panels().mainPanel, mainpanel::kProjectPath), header);
    EXPECT_EQ(state().project.recordsPerFile, (std::vector<int32_t>{180}));
    const auto description = textBox(panels().descriptionPanel, descriptionpanel::kText);
    ASSERT_FALSE(description.empty());
    // The description's first line is already in German.
    EXPECT_EQ(description[0], "Sie haben das Projekt gen heruntergeladen.");
    const ui::Graph overview = ui::snapshotPanel(panels().analysisPanel)->controls.at(analysispanel::kOverview).graph;
    EXPECT_EQ(overview.x.labels.size(), 5u);  // every whole five minutes of the half hour
    // The overview's x axis runs from 0 to 179, the index of each of the 180 records.
    EXPECT_EQ(overview.x.max, 179);
    // After loading, the analysis panel is the topmost popup.
    EXPECT_EQ(ui::popupStack().back(), panels().analysisPanel);
    std::string kind;
    // Index 6 of the analysis-kind ring must carry the German label, spelled with escaped single
    // bytes.
    ui::GetLabelFromIndex(panels().analysisPanel, analysispanel::kAnalysisKind, 6, kind);
    EXPECT_EQ(kind,
              "Einbr\xFC"
              "che und \xDC"
              "berh\xF6hungen");
}

}  // namespace
}  // namespace viewertest
