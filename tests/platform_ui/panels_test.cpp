/*
 * Tests for the panel model as seen through its public calls: loading and discarding panels, the
 * handles they give out, the popup stack, tab sheets, panel attributes and the change queue a
 * front end reads. Each test starts from the fixture's one loaded panel, so counts such as
 * loadedPanelCount begin at 1 and only grow with the loads made here.
 */
#include <gtest/gtest.h>

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/status.h"
#include "platform/ui/view.h"
#include "test_panel.h"

using namespace ui;
using namespace uitest;

namespace {

using PanelTest = UiFixture;

// Loading the same resource a second time gives a larger handle that is not the resource id
// itself. Only the successful load counts, so after the three refused loads the model holds
// exactly two panels.
TEST_F(PanelTest, LoadGivesFreshHandlesAndRefusesUnknownFilesAndIds) {
    int second = LoadPanel(0, "test.uir", PANEL);
    EXPECT_GT(second, panel);
    EXPECT_NE(second, PANEL);
    EXPECT_EQ(LoadPanel(0, "nothing.uir", PANEL), UIE_FILE_NOT_FOUND);
    EXPECT_EQ(LoadPanel(0, "test.uir", 99), UIE_RESOURCE_NOT_FOUND);
    // The file name differs in case from its registration, yet the removal still reaches the
    // resource, since SHEET_A can no longer be loaded afterwards.
    removePanelResource("Test.uir", SHEET_A);
    EXPECT_EQ(LoadPanel(0, "test.uir", SHEET_A), UIE_RESOURCE_NOT_FOUND);
    EXPECT_EQ(loadedPanelCount(), 2);
    EXPECT_EQ(DiscardPanel(second), UIE_NO_ERROR);
    EXPECT_EQ(loadedPanelCount(), 1);
}

// The menu bar handle is taken before the discard so the test can check that discarding a panel
// also invalidates its menu bar.
TEST_F(PanelTest, EveryUseOfADiscardedHandleIsAnError) {
    int bar = GetPanelMenuBar(panel);
    ASSERT_GT(bar, 0);
    ASSERT_EQ(DiscardPanel(panel), UIE_NO_ERROR);
    int i = 0;
    std::string s;
    EXPECT_EQ(DisplayPanel(panel), UIE_BAD_HANDLE);
    EXPECT_EQ(HidePanel(panel), UIE_BAD_HANDLE);
    EXPECT_EQ(DiscardPanel(panel), UIE_BAD_HANDLE);
    EXPECT_EQ(InstallPopup(panel), UIE_BAD_HANDLE);
    EXPECT_EQ(SetCtrlVal(panel, NUM_INT, 1), UIE_BAD_HANDLE);
    EXPECT_EQ(GetCtrlVal(panel, STRING, s), UIE_BAD_HANDLE);
    EXPECT_EQ(SetCtrlAttribute(panel, NUM_INT, ATTR_DIMMED, 1), UIE_BAD_HANDLE);
    EXPECT_EQ(GetPanelMenuBar(panel), UIE_BAD_HANDLE);
    EXPECT_EQ(SetMenuBarAttribute(bar, ITEM_OPEN, ATTR_DIMMED, 1), UIE_BAD_HANDLE) << "its menu bar went too";
    // A handle that was never given out fails the same way as a discarded one.
    EXPECT_EQ(GetCtrlVal(panel + 12345, NUM_INT, i), UIE_BAD_HANDLE);
    EXPECT_EQ(loadedPanelCount(), 0);
}

// The popup stack is last in, first out: the active panel is the top popup, RemovePopup(0) takes
// the top one off and hides it, and hiding a popup also takes it off the stack.
TEST_F(PanelTest, PopupsStackAndHidingAPopupRemovesIt) {
    int a = LoadPanel(0, "test.uir", SHEET_A);
    int b = LoadPanel(0, "test.uir", SHEET_B);
    EXPECT_EQ(RemovePopup(0), UIE_NO_POPUP);
    DisplayPanel(panel);
    EXPECT_EQ(GetActivePanel(), panel);
    InstallPopup(a);
    InstallPopup(b);
    EXPECT_EQ(popupStack(), (std::vector<int>{a, b}));
    EXPECT_EQ(GetActivePanel(), b);
    EXPECT_EQ(RemovePopup(0), UIE_NO_ERROR);
    EXPECT_EQ(popupStack(), std::vector<int>{a});
    // visible starts at 1, so the expected 0 can only come from GetPanelAttribute writing it.
    int visible = 1;
    GetPanelAttribute(b, ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 0);
    HidePanel(a);
    EXPECT_TRUE(popupStack().empty());
    EXPECT_EQ(RemovePopup(0), UIE_NO_POPUP);
}

// Converting works only on a canvas control and returns that control's number as the tab handle;
// the sheets it loads are panels that take the usual control calls.
TEST_F(PanelTest, TabSheetsAreOrdinaryPanels) {
    EXPECT_EQ(EasyTab_ConvertFromCanvas(panel, NUM_INT), UIE_WRONG_KIND);
    int tab = EasyTab_ConvertFromCanvas(panel, CANVAS);
    ASSERT_EQ(tab, CANVAS);
    std::vector<int> sheets;
    ASSERT_EQ(EasyTab_LoadPanels(panel, tab, 1, "test.uir", {SHEET_A, SHEET_B}, sheets), UIE_NO_ERROR);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(SetCtrlVal(sheets[1], 2, std::string("x")), UIE_NO_ERROR);
    EXPECT_EQ(snapshotControl(panel, CANVAS)->sheets, sheets);
    std::vector<int> failed;
    // The list names an unknown resource after SHEET_A, so the call fails after one sheet could
    // load; the count of three (main panel plus the two earlier sheets) shows that partly loaded
    // sheet was discarded.
    EXPECT_EQ(EasyTab_LoadPanels(panel, tab, 1, "test.uir", {SHEET_A, 77}, failed), UIE_RESOURCE_NOT_FOUND);
    EXPECT_EQ(loadedPanelCount(), 3) << "a failed load leaves no sheet behind";
    DiscardPanel(panel);
    EXPECT_EQ(loadedPanelCount(), 0) << "sheets go with their panel";
}

TEST_F(PanelTest, PanelAttributes) {
    std::string title;
    GetPanelAttribute(panel, ATTR_TITLE, title);
    EXPECT_EQ(title, "Every control");
    SetPanelAttribute(panel, ATTR_TITLE, std::string("Other"));
    GetPanelAttribute(panel, ATTR_TITLE, title);
    EXPECT_EQ(title, "Other");
    EXPECT_EQ(SetPanelAttribute(panel, ATTR_CONFORM_TO_SYSTEM, 1), UIE_NO_ERROR);
    EXPECT_EQ(SetPanelAttribute(panel, 9999, 1), UIE_BAD_ATTRIBUTE);
}

// Changes are queued only while a notifier is set. The notifier runs once when the queue goes from
// empty to non-empty, not once per change, and takeChanges drains the queue.
TEST_F(PanelTest, ChangesAreQueuedForAFrontEndWhileItListens) {
    int notified = 0;
    setChangeNotifier([&] { ++notified; });
    SetCtrlVal(panel, NUM_INT, 7);
    SetCtrlAttribute(panel, LED, ATTR_VISIBLE, 0);
    auto changes = takeChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].kind, ChangeKind::ControlValue);
    EXPECT_EQ(changes[0].handle, panel);
    EXPECT_EQ(changes[0].control, NUM_INT);
    EXPECT_EQ(changes[1].kind, ChangeKind::ControlAttribute);
    EXPECT_EQ(notified, 1) << "one call when the queue turned non-empty";
    setChangeNotifier(nullptr);
    // With no notifier the value still changes in the model, as the snapshot shows, but nothing is
    // queued.
    SetCtrlVal(panel, NUM_INT, 8);
    EXPECT_TRUE(takeChanges().empty());
    auto snap = snapshotPanel(panel);
    ASSERT_TRUE(snap);
    EXPECT_EQ(std::get<int>(snap->controls.at(NUM_INT).value), 8);
    EXPECT_EQ(panelHandles(), std::vector<int>{panel});
}

}  // namespace
