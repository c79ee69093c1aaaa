// The language command.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "tests/viewer_files/files_fixture.h"
#include "viewer/copy/copy_contents.h"
#include "viewer/language/app_language.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/settings/viewer_settings.h"

namespace filestest {
namespace {

using namespace viewer;

// Each test starts the viewer, so the language begins at 0 and no settings file has been written.
struct LanguageTest : FilesTest {
    LanguageTest() { start(); }

    // Scripts the language dialog's OK after its ring is set to language, then runs the Language
    // menu command as a user would.
    void choose(int language) {
        commitOn(kLanguagePanelId, languagepanel::kOk,
                 [language](int panel) { ui::SetCtrlVal(panel, languagepanel::kLanguage, language); });
        ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kLanguage, panels().mainPanel);
    }

    std::string label(int panel, int control) {
        std::string text;
        ui::GetCtrlAttribute(panel, control, ui::ATTR_LABEL_TEXT, text);
        return text;
    }
    std::string menuName(int bar, int item) {
        std::string text;
        ui::GetMenuBarAttribute(bar, item, ui::ATTR_ITEM_NAME, text);
        return text;
    }
    // The viewer settings file written in the private folder.
    std::vector<unsigned char> settings() { return tmp.read("kd_ini.bin"); }
};

TEST_F(LanguageTest, TheChoiceRelabelsTheOpenPanelsAndMenusIsSavedAndAnnouncedInItsLanguage) {
    // A panel loaded outside the viewer's own set is not relabelled and keeps its English title
    // after every switch.
    const int unlisted = ui::LoadPanel(0, kViewerResourceFile, kHarmonicsPanelId);  // not relabelled
    const struct {
        int language;
        const char* analysisTitle;
        const char* openItem;
        const char* copyItem;
        const char* messageTitle;
        const char* message;
    } cases[] = {
        {1, "Analyse",
         "Projekt \xF6"
         "ffnen...",
         "Kopieren", "Sprachumschaltung",
         "Die vollst\xE4ndige Umschaltung auf neue Sprache\nerfolgt nach dem erneuten Starten des Programms"},
        {1, "Analyse",
         "Projekt \xF6"
         "ffnen...",
         "Kopieren", "Sprachumschaltung", nullptr},  // the same again
        {0, "Analysis", "Open project...", "Copy", "Neu language",
         "You have to start the KDViewer neu to switch to the neu language"},
    };
    // German is chosen twice, then English; the repeated choice leaves its message text unchecked,
    // hence the null message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Host calls and localize calls are cleared per case, so each check sees only this switch.
        host.clear();
        ui::clearLocalizeCalls();
        // The language before the choice selects the file that localizes the dialog itself, the
        // first localize call.
        const int before = state().languageState.language;
        choose(c.language);
        EXPECT_EQ(state().languageState.language, c.language);
        std::string title;
        ui::GetPanelAttribute(panels().analysisPanel, ui::ATTR_TITLE, title);
        EXPECT_EQ(title, c.analysisTitle);
        EXPECT_EQ(menuName(panels().mainMenuBar, mainmenu::kOpen), c.openItem);
        EXPECT_EQ(menuName(panels().popupMenuBar, popupmenu::kCopy), c.copyItem);
        ASSERT_TRUE(host.lastCall().has_value());
        EXPECT_EQ(host.lastCall()->title, c.messageTitle);
        if (c.message) {
            EXPECT_EQ(host.lastCall()->text, c.message);
        }

        // The dialog itself in the language it was opened in; then six panels
        // and both menu bars, in that order, with the chosen language's file.
        std::vector<ui::LocalizeCall> calls = ui::localizeCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_FALSE(calls.front().menuBar);
        EXPECT_EQ(calls.front().file, state().languageState.languageFiles[static_cast<size_t>(before)]);
        calls.erase(calls.begin());
        // After the dialog, six panels are localized, then the two menu bars, which are the calls
        // from index 6 on.
        const std::vector<int> expected{
            panels().mainPanel,           panels().formatGraphPanel, panels().analysisPanel, panels().descriptionPanel,
            panels().signalFeaturesPanel, panels().statisticsPanel,  panels().mainMenuBar,   panels().popupMenuBar};
        ASSERT_EQ(calls.size(), expected.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].handle, expected[i]) << i;
            EXPECT_EQ(calls[i].menuBar, i >= 6) << i;
            EXPECT_EQ(calls[i].file, state().languageState.languageFiles[static_cast<size_t>(c.language)]);
        }

        // The settings file has its fixed size, holds the language in byte 0 and zeros in bytes 1
        // to 3.
        const std::vector<unsigned char> saved = settings();
        ASSERT_EQ(saved.size(), kViewerSettingsSize);
        EXPECT_EQ(saved[0], c.language);
        EXPECT_EQ(saved[1] | saved[2] | saved[3], 0);
        EXPECT_EQ(state().languageState.viewerSettings.language, c.language);
    }
    std::string title;
    ui::GetPanelAttribute(unlisted, ui::ATTR_TITLE, title);
    EXPECT_EQ(title, "Harmonics spectrum");
}

TEST_F(LanguageTest, TheLanguageAndCopyContentsDialogsSpeakTheLanguageInUse) {
    const struct {
        int language;
        const char* languageTitle;
        const char* contentsTitle;
        const char* firstKind;
    } cases[] = {{1, "Sprache", "Zu kopierende Daten", "Effektivwerte"},
                 {0, "Language", "Contents to copy", "R.m.s. values"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Setting the language directly in the state is enough for both dialogs to open in that
        // language.
        state().languageState.language = c.language;
        std::string languageTitle, ringLabel, contentsTitle, firstKind;
        commitOn(kLanguagePanelId, languagepanel::kOk, [&](int panel) {
            ui::GetPanelAttribute(panel, ui::ATTR_TITLE, languageTitle);
            ringLabel = label(panel, languagepanel::kLanguage);
        });
        int chosen = c.language;
        // Pressing OK without touching the ring returns 0 and leaves the chosen language as it
        // was.
        ASSERT_EQ(GetAppLanguage(&chosen), 0);
        EXPECT_EQ(chosen, c.language);
        EXPECT_EQ(languageTitle, c.languageTitle);
        EXPECT_EQ(ringLabel, c.languageTitle);

        commitOn(kCopyContentsPanelId, copycontentspanel::kOk, [&](int panel) {
            ui::GetPanelAttribute(panel, ui::ATTR_TITLE, contentsTitle);
            ui::GetLabelFromIndex(panel, copycontentspanel::kKinds, 0, firstKind);
        });
        std::array<bool, 5> kinds{};
        // OK with nothing changed returns true with all five kinds chosen.
        ASSERT_TRUE(chooseCopyContents(kinds));
        EXPECT_EQ(contentsTitle, c.contentsTitle);
        EXPECT_EQ(firstKind, c.firstKind);
        EXPECT_EQ(kinds, (std::array<bool, 5>{true, true, true, true, true}));
    }
}

TEST_F(LanguageTest, TheMainGraphsTitleAndAxisNamesFollowTheSwitch) {
    const int graph = panels().graphPanel;
    // The title and axis names are set by hand before each switch is tested.
    auto set = [&](int attribute, const std::string& text) {
        ui::SetCtrlAttribute(graph, mainpanel::kGraph, attribute, text);
    };
    set(ui::ATTR_LABEL_TEXT, "Time plot   Presented values were averaged over 600.000000 seconds");
    set(ui::ATTR_XNAME, "Time, s");
    set(ui::ATTR_YNAME, " Utrms1 / V");
    const struct {
        int language;
        const char *title, *xName;
    } cases[] = {
        {1,
         "Zeitplot   Dargestellte Werte, gemittelt \xFC"
         "ber 600.000000 Sekunden",
         "Zeit, s"},
        {0, "Time plot   Presented values were averaged over 600.000000 seconds", "Time, s"},
    };
    // The title, number included, and the x name follow each language, while the y name holding a
    // quantity name stays as set.
    for (const auto& c : cases) {
        choose(c.language);
        std::string x, y;
        ui::GetCtrlAttribute(graph, mainpanel::kGraph, ui::ATTR_XNAME, x);
        ui::GetCtrlAttribute(graph, mainpanel::kGraph, ui::ATTR_YNAME, y);
        EXPECT_EQ(label(graph, mainpanel::kGraph), c.title);
        EXPECT_EQ(x, c.xName);
        EXPECT_EQ(y, " Utrms1 / V") << "quantity names stay";
    }
}

TEST_F(LanguageTest, WithoutItsDialogNothingChanges) {
    // With the language panel removed from the resource file, the command changes no language,
    // localizes nothing, shows no popup and leaves the settings file empty.
    ui::removePanelResource(kViewerResourceFile, kLanguagePanelId);
    ui::clearLocalizeCalls();
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kLanguage, panels().mainPanel);
    EXPECT_EQ(state().languageState.language, 0);
    EXPECT_TRUE(ui::localizeCalls().empty());
    EXPECT_TRUE(host.calls().empty());
    EXPECT_TRUE(tmp.read("kd_ini.bin").empty());
}

}  // namespace
}  // namespace filestest
