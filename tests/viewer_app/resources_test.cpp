// The resource tables of "kdview.uir": every panel loads by its id, the
// numbered controls carry the kinds and callbacks the viewer relies on, the
// menu bars hold their numbered items, and both label files fit the tables.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/localize.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/view.h"
#include "tests/viewer_app/viewer_fixture.h"
#include "viewer/language/german_labels.h"
#include "viewer/language/label_files.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/kdview_resources.h"

namespace viewertest {
namespace {

using namespace viewer;
using ui::CtrlKind;

// Every test registers the viewer's resource tables first, so panels and menu bars can be loaded
// by id.
struct ResourcesTest : ViewerTest {
    ResourcesTest() { registerViewerResources(); }
};

TEST_F(ResourcesTest, EveryPanelLoadsByItsIdAndThirteenIsUnused) {
    // Panel ids 1 to 16 with 13 left out; each load must return a handle of 1000 or more.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16}) {
        const int a = ui::LoadPanel(0, kViewerResourceFile, id);
        const int b = ui::LoadPanel(0, kViewerResourceFile, id);
        EXPECT_GE(a, 1000) << id;
        // Loading the same id twice must return two different handles.
        EXPECT_NE(a, b) << "each load is a panel of its own";
    }
    // Id 13 has no panel, so its load returns a negative value.
    EXPECT_LT(ui::LoadPanel(0, kViewerResourceFile, 13), 0);
    EXPECT_GE(ui::LoadMenuBar(0, kViewerResourceFile, kPopupMenuBarId), 1000);
}

// One expected control: resource id of the panel, control number, kind, and callback name, where
// an empty name means no callback.
struct Binding {
    int panel, control;
    CtrlKind kind;
    const char* callback;
};

// The controls other parts of the viewer address by number, with their kind
// and, where one is fixed, their callback.
const Binding kBindings[] = {
    {kMainPanelId, 2, CtrlKind::Graph, "GrCallback"},
    {kMainPanelId, 3, CtrlKind::Ring, "cbKindOfPlot"},
    {kMainPanelId, 5, CtrlKind::CommandButton, "cdBlackMax"},
    {kMainPanelId, 12, CtrlKind::Ring, "cbAnalysisMode"},
    {kMainPanelId, 16, CtrlKind::CommandButton, "cbZoom"},
    {kMainPanelId, 17, CtrlKind::ListBox, "cbPlot2"},
    {kMainPanelId, 19, CtrlKind::ListBox, "cbPlot1"},
    {kMainPanelId, 20, CtrlKind::ListBox, "cbPlotted"},
    {kMainPanelId, 21, CtrlKind::Numeric, "cbFreq"},
    {kMainPanelId, 29, CtrlKind::Checklist, "cbListSignals"},
    {kMainPanelId, 32, CtrlKind::TextMessage, ""},
    {kMainPanelId, 33, CtrlKind::TextBox, ""},
    {kMainPanelId, 35, CtrlKind::Toggle, "cbZoomNew"},
    {kMainPanelId, 38, CtrlKind::Timer, "cbTimer"},
    {kMainPanelId, 43, CtrlKind::ListBox, "cbEventChange"},
    {kAnalysisPanelId, 2, CtrlKind::BinarySwitch, "cbEvents"},
    {kAnalysisPanelId, 5, CtrlKind::CommandButton, "cbStartAnalysis"},
    {kAnalysisPanelId, 6, CtrlKind::Graph, "cbValGraph"},
    {kAnalysisPanelId, 12, CtrlKind::ListBox, "cbStartTime"},
    {kAnalysisPanelId, 13, CtrlKind::Ring, "cbTask"},
    {kAnalysisPanelId, 14, CtrlKind::ListBox, ""},
    {kAnalysisPanelId, 15, CtrlKind::Numeric, ""},
    {kAnalysisPanelId, 17, CtrlKind::CommandButton, "cbTimeZoom"},
    {kAnalysisPanelId, 18, CtrlKind::CommandButton, "cbTimeRestore"},
    {kAnalysisPanelId, 19, CtrlKind::CommandButton, "cbOnlineView"},
    {kAnalysisPanelId, 20, CtrlKind::CommandButton, "cbToSubPrj"},
    {kAnalysisPanelId, 22, CtrlKind::BinarySwitch, ""},
    {kDescriptionPanelId, 3, CtrlKind::TextBox, "cbPrDescr"},
    {kDescriptionPanelId, 4, CtrlKind::CommandButton, "cbDescrClose"},
    {kFormatGraphPanelId, 5, CtrlKind::CommandButton, "cbFormatGraphOK"},
    {kSignalFeaturesPanelId, 9, CtrlKind::CommandButton, "cbKDValueCancel"},
    {kStatisticsPanelId, 2, CtrlKind::Checklist, "cbStatResults"},
    {kENProtocolPanelId, 20, CtrlKind::Graph, "cbENPicture"},
    {kENProtocolPanelId, 21, CtrlKind::CommandButton, "cbDet"},
    {kENProtocolPanelId, 27, CtrlKind::CommandButton, "cbDet"},
    {kENProtocolPanelId, 28, CtrlKind::CommandButton, "cbClose"},
    {kENProtocolPanelId, 29, CtrlKind::CommandButton, "cbPrintDescr"},
    {kENDetailPanelId, 19, CtrlKind::Graph, "cbDetGraph"},
    {kENDetailPanelId, 22, CtrlKind::Numeric, "cbChangeOrder"},
    {kENDetailPanelId, 27, CtrlKind::Picture, ""},
    {kHarmonicsPanelId, 3, CtrlKind::Slider, "cbHarmSlider"},
    {kVectorPanelId, 2, CtrlKind::Slider, "cbUnbalanceSlider"},
    {kVectorPanelId, 7, CtrlKind::Graph, "cbVector_U"},
    {kDipsPanelId, 2, CtrlKind::ListBox, "cbDipDescr"},
    {kDipsPanelId, 6, CtrlKind::CommandButton, "cbDipClose"},
    {kSubProjectPanelId, 4, CtrlKind::CommandButton, "cbAddToSPrj"},
    {kCopyContentsPanelId, 3, CtrlKind::Checklist, "cbEventsList"},
    {kSubProjectChooserPanelId, 2, CtrlKind::ListBox, ""},
};

TEST_F(ResourcesTest, NumberedControlsHaveTheirKindAndCallback) {
    for (const Binding& b : kBindings) {
        // Each binding loads a fresh panel and inspects a snapshot of it rather than the live
        // panel.
        const int panel = ui::LoadPanel(0, kViewerResourceFile, b.panel);
        const ui::Panel snapshot = *ui::snapshotPanel(panel);
        auto it = snapshot.controls.find(b.control);
        // A missing control stops the test there, since the kind and callback checks would read
        // past the end of the map.
        ASSERT_NE(it, snapshot.controls.end()) << b.panel << "/" << b.control;
        EXPECT_EQ(it->second.kind, b.kind) << b.panel << "/" << b.control;
        EXPECT_EQ(it->second.callback, b.callback) << b.panel << "/" << b.control;
    }
    // The time overview bounds the window with two cursors; the main graph has four.
    const int analysis = ui::LoadPanel(0, kViewerResourceFile, kAnalysisPanelId);
    const int main = ui::LoadPanel(0, kViewerResourceFile, kMainPanelId);
    int cursors = 0;
    // cursors is reused; each GetCtrlAttribute call overwrites it before it is checked.
    ui::GetCtrlAttribute(analysis, analysispanel::kOverview, ui::ATTR_NUM_CURSORS, cursors);
    EXPECT_EQ(cursors, 2);
    ui::GetCtrlAttribute(main, mainpanel::kGraph, ui::ATTR_NUM_CURSORS, cursors);
    EXPECT_EQ(cursors, 4);
}

TEST_F(ResourcesTest, AnalysisKindsCarryTheirNumbersAndFiveIsNotOffered) {
    const int analysis = ui::LoadPanel(0, kViewerResourceFile, kAnalysisPanelId);
    const ui::Panel p = *ui::snapshotPanel(analysis);
    std::vector<int> kinds;
    // std::get<int> throws if an item value is not an int, which fails the test instead of letting
    // it read a wrong number.
    for (const ui::ListItem& item : p.controls.at(analysispanel::kAnalysisKind).items)
        kinds.push_back(std::get<int>(item.value));
    // The analysis-kind ring offers the values 0 to 9 without 5, in this order.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 6, 7, 8, 9}));
}

TEST_F(ResourcesTest, MenuBarsHoldTheNumberedItems) {
    const int main = ui::LoadPanel(0, kViewerResourceFile, kMainPanelId);
    const int bar = ui::GetPanelMenuBar(main);
    ASSERT_GT(bar, 0);
    const ui::MenuBar m = *ui::snapshotMenuBar(bar);
    // Returns the callback of the first item with the id, or "<missing>" when there is none, so
    // absent items can be told from items without a callback.
    auto callbackOf = [&](int id) {
        for (const ui::MenuItem& item : m.items)
            if (item.id == id) return item.callback;
        return std::string("<missing>");
    };
    EXPECT_EQ(callbackOf(mainmenu::kResultView), "cbHarmView");
    EXPECT_EQ(callbackOf(mainmenu::kDecimalComma), "cbComa");
    EXPECT_EQ(callbackOf(mainmenu::kDateWithTime), "cbGraphOptions");
    // For these ids only the presence of the item is checked, not its callback.
    for (int id : {4, 5, 9, 16}) EXPECT_NE(callbackOf(id), "<missing>") << id;

    const ui::MenuBar popup = *ui::snapshotMenuBar(ui::LoadMenuBar(0, kViewerResourceFile, kPopupMenuBarId));
    std::map<int, std::string> items;
    for (const ui::MenuItem& item : popup.items)
        if (item.menu == popupmenu::kMenu) items[item.id] = item.callback;
    EXPECT_EQ(
        items,
        (std::map<int, std::string>{
            {3, "cbCopy"}, {4, "cbSaveasBMP"}, {5, "cbPrintGraph"}, {6, "cbObjExportASCII"}, {7, "cbInsertObject"}}));
}

// Labels that read the same in both languages: these words, and labels
// without a lower-case word (units, phase names, symbols, numbers).
bool neutral(const std::string& text) {
    static const std::set<std::string> same = {
        "EN 50160",    "KD Viewer", "OK",      "Start",   "Flicker", "Flicker UL1", "Flicker UL2",
        "Flicker UL3", "THD UL1",   "THD UL2", "THD UL3", "English", "Deutsch",     "Cyan",
        "Magenta",     "Export",    "Phase",   "Maximum", "Minimum", "Min",         "Max",
        "Zoom",        "Zoom X",    "Zoom Y",  "Zoom XY", "1 min",   "10 min",      "15 min"};
    // Listed words pass at once; this is needed for labels like "Flicker" that do contain two
    // lower-case letters in a row.
    if (same.count(text)) return true;
    // A label counts as worded when two lower-case letters stand next to each other: "kV" or "UL1"
    // has no such pair and passes, "Export" would not without its entry in the set.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (std::islower(static_cast<unsigned char>(text[i])) && std::islower(static_cast<unsigned char>(text[i + 1])))
            return false;
    return true;
}

// A label-file line split into its key (kind and numbers) and its text.
std::pair<std::string, std::string> splitLine(const std::string& line) {
    // A panel line has two key fields, an item line four and any other line three; for example
    // "panel 3 Title" splits into "panel 3 " and "Title".
    const int fields = line.rfind("panel ", 0) == 0 ? 2 : line.rfind("item ", 0) == 0 ? 4 : 3;
    size_t at = 0;
    // After the loop, at points just past the last space of the key, so the key keeps its trailing
    // space.
    for (int i = 0; i < fields; ++i) at = line.find(' ', at) + 1;
    return {line.substr(0, at), line.substr(at)};
}

TEST_F(ResourcesTest, TheGermanFileTranslatesEveryWordedLabelOfTheEnglishOne) {
    // Both files are read line by line in step, so the German file must keep the English file's
    // order and line count.
    std::istringstream english(englishLabelFile()), german(germanLabelFile());
    std::string e, g;
    int lines = 0;
    while (std::getline(english, e)) {
        ASSERT_TRUE(std::getline(german, g));
        ++lines;
        const auto [key, text] = splitLine(e);
        // The German line must have the same key as the English one; only the text may differ.
        EXPECT_EQ(splitLine(g).first, key);
        if (e == g) {
            // A line that is identical in both files is accepted only when its text reads the same
            // in both languages.
            EXPECT_TRUE(neutral(text)) << "no German text for: " << e;
        }
    }
    // The German file must have no lines left over after the English one ends.
    EXPECT_FALSE(std::getline(german, g));
    // More than 200 paired lines, so two short or empty files cannot pass the checks above.
    EXPECT_GT(lines, 200);
    // Every German text is used by some label.
    for (const auto& entry : germanTexts())
        EXPECT_NE(englishLabelFile().find(" " + entry.first + "\n"), std::string::npos) << entry.first;
}

TEST_F(ResourcesTest, BothLabelFilesLocaliseEveryPanelAndMenuBar) {
    const auto paths = languageFilePaths(tmp.path());
    // The label files are registered at the paths the viewer builds from the folder, and the
    // recorded localise calls are cleared after that.
    registerViewerLabelFiles(paths);
    ui::clearLocalizeCalls();
    for (const ui::PanelResource& r : kdviewResourceFile().panels) {
        const int panel = ui::LoadPanel(0, kViewerResourceFile, r.id);
        // Each panel of the resource table must localise with both files, status 0 for each.
        for (const std::string& file : paths) EXPECT_EQ(ui::LocalizePanel(panel, file), 0) << r.id;
    }
    for (int id : {kMainMenuBarId, kPopupMenuBarId}) {
        const int bar = ui::LoadMenuBar(0, kViewerResourceFile, id);
        for (const std::string& file : paths) EXPECT_EQ(ui::LocalizeMenuBar(bar, file), 0) << id;
    }
    // German labels are single Latin-1 bytes.
    const int main = ui::LoadPanel(0, kViewerResourceFile, kMainPanelId);
    ui::LocalizePanel(main, paths[1]);
    // The expected label spells its accented letter as a single escaped byte.
    EXPECT_EQ(ui::snapshotPanel(main)->controls.at(mainpanel::kPlotKind).items[2].label, "Summenh\xE4ufigkeit");
}

}  // namespace
}  // namespace viewertest
