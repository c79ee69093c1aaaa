/*
 * Tests for the output side of the UI layer: progress dialogs and how their cancel is scripted and
 * paced, label files that relabel panels and menus, panel state files, display bitmaps, the
 * clipboard, print jobs and the notice for a print written to a file. Most tests run on the
 * fixture's scripted host and read back what it recorded. The LongRunHost tests install a host
 * that records popups only and drive a virtual clock, so pacing depends on the advance calls
 * alone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/clock/clock.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_pacer.h"
#include "platform/ui/lists.h"
#include "platform/ui/localize.h"
#include "platform/ui/menus.h"
#include "platform/ui/output.h"
#include "platform/ui/panel_state.h"
#include "platform/ui/popup.h"
#include "platform/ui/progress.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/status.h"
#include "platform/ui/textbox.h"
#include "platform/ui/view.h"
#include "test_panel.h"
#include "tests/support/temp_folder.h"

using namespace ui;
using namespace uitest;

namespace {

using SinkTest = UiFixture;

// The count given to cancelProgressAt runs over updates and polls alike: update 10 is ask 1, the
// poll is ask 2, update 250 is ask 3 and reports the cancel, and every later ask keeps reporting
// it.
TEST_F(SinkTest, ProgressCancelsAtTheScriptedUpdateAndStaysCancelled) {
    script.cancelProgressAt(3);
    int d = CreateProgressDialog("Harmonics", "Progress", 1, 0, "Cancel");
    ASSERT_GT(d, 0);
    EXPECT_EQ(UpdateProgressDialog(d, 10), 0);
    EXPECT_EQ(PollProgressDialog(d), 0);
    EXPECT_EQ(UpdateProgressDialog(d, 250), 1);
    EXPECT_EQ(UpdateProgressDialog(d, 40), 1);
    EXPECT_EQ(DiscardProgressDialog(d), 0);
    EXPECT_EQ(UpdateProgressDialog(d, 50), UIE_BAD_HANDLE);
    // Six events: the creation, four asks and the discard. The fourth event is the update of 250,
    // recorded as 100.
    auto events = script.progressEvents();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].request.cancelText, "Cancel");
    EXPECT_EQ(events[3].percent, 100) << "clamped";

    script.cancelProgressAt(1);
    // With an empty cancel text the dialog has no button, so even a cancel scripted at the first
    // ask is not reported.
    int noButton = CreateProgressDialog("Harmonics", "", 1, 0, "");
    EXPECT_EQ(UpdateProgressDialog(noButton, 5), 0) << "no cancel button, no cancel";
    DiscardProgressDialog(noButton);
}

TEST(LongRunHost, KeepsPopupsAndScriptedCancelsButNoProgressSteps) {
    clk::VirtualClock clock;
    clk::ScopedClock use(clock);
    ScriptedHost lean(CallHistory::PopupsOnly);
    ScopedHost scoped(lean);
    lean.cancelProgressAt(3);
    int d = CreateProgressDialog("Harmonics", "Progress", 1, 0, "Cancel");
    // Paced as a window is: the first ask reaches the host, then one per
    // serving interval; the asks between answer with what it said last.
    EXPECT_EQ(PollProgressDialog(d), 0);
    // All these updates fall in the same serving interval as the first poll, so each gets the
    // host's last answer, not cancelled, and none counts toward the scripted ask 3.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(UpdateProgressDialog(d, 10), 0) << "the host is not asked";
    clock.advance(kServeInterval);
    for (int i = 0; i < kAsksPerLook; ++i) ASSERT_EQ(PollProgressDialog(d), 0) << "the host's second ask";
    clock.advance(kServeInterval);
    // After a second advance, the host's third ask, which carries the scripted cancel, must come
    // within one look of kAsksPerLook polls. asks counts the polls that returned 0 plus the one
    // that returned the cancel, and passes kAsksPerLook if none does.
    int asks = 1;
    while (PollProgressDialog(d) == 0 && asks <= kAsksPerLook) ++asks;
    EXPECT_LE(asks, kAsksPerLook) << "the third reaches the host within a look's asks";
    EXPECT_EQ(UpdateProgressDialog(d, 20), 1) << "stays cancelled";
    DiscardProgressDialog(d);
    EXPECT_EQ(PollProgressDialog(d), UIE_BAD_HANDLE);
    MessagePopup("Warning", "The last dip was not over");
    // The PopupsOnly history keeps no progress events, only the one message popup.
    EXPECT_TRUE(lean.progressEvents().empty());
    ASSERT_EQ(lean.calls().size(), 1u);
    EXPECT_EQ(lean.calls()[0].text, "The last dip was not over");
}

TEST(LongRunHost, APressReportedByTheHostIsSeenAtTheNextAsk) {
    clk::VirtualClock clock;
    clk::ScopedClock use(clock);
    ScriptedHost lean(CallHistory::PopupsOnly);
    ScopedHost scoped(lean);
    const struct {
        const char* cancelText;
        int afterPress;
    } cases[] = {{"Cancel", 1}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelText);
        const int d = CreateProgressDialog("Harmonics", "Progress", 1, 0, c.cancelText);
        // ProgressAsks asks the dialog through its handle; a default-constructed one has no dialog
        // and gets UIE_BAD_HANDLE.
        ProgressAsks asks(d);
        EXPECT_EQ(asks.poll(), 0);
        // A press is seen at the very next ask without waiting for the host's next turn, but only
        // when the dialog has a cancel button; with an empty cancel text the press has no effect.
        PressProgressCancel(d);
        EXPECT_EQ(asks.poll(), c.afterPress) << "between the host's asks";
        EXPECT_EQ(asks.update(50), c.afterPress);
        DiscardProgressDialog(d);
        EXPECT_EQ(asks.poll(), UIE_BAD_HANDLE);
    }
    EXPECT_EQ(ProgressAsks().poll(), UIE_BAD_HANDLE) << "no dialog";
}

// Label file lines name their target by resource numbers: "panel 3" is PANEL, "control 3 6" its
// BUTTON, "item 3 10 0" the first RING item and "menu 2 3" the ITEM_OPEN item of MENUBAR. A line
// starting with # is skipped, and an item index past the list's end is ignored.
TEST_F(SinkTest, LocalisationRelabelsPanelsAndMenusAndRecordsEachCall) {
    kdtest::TempFolder folder;
    folder.write("deutsch.lwl",
                 "# German\n"
                 "panel 3 Alle Elemente\n"
                 "control 3 6 Weiter\n"
                 "item 3 10 0 eins\\e\n"
                 "item 3 10 9 out of range is ignored\n"
                 "menu 2 3 \xD6"
                 "ffnen\n");
    // The control line lacks its control number, so the whole file is refused.
    folder.write("broken.lwl", "control 3 x\n");
    ASSERT_EQ(LocalizePanel(panel, "deutsch.lwl"), 0);
    auto snap = snapshotPanel(panel);
    EXPECT_EQ(snap->title, "Alle Elemente");
    EXPECT_EQ(snap->controls.at(BUTTON).label, "Weiter");
    // The escape written with a backslash in the file arrives in the label as a single control
    // byte.
    EXPECT_EQ(snap->controls.at(RING).items[0].label, "eins\033");
    int bar = GetPanelMenuBar(panel);
    ASSERT_EQ(LocalizeMenuBar(bar, "deutsch.lwl"), 0);
    std::string name;
    GetMenuBarAttribute(bar, ITEM_OPEN, ATTR_ITEM_NAME, name);
    EXPECT_EQ(name,
              "\xD6"
              "ffnen");

    // Neither the refused file nor the absent one changes the panel. The registered file below is
    // found by name without being written to disk, and since it holds only a control entry, the
    // title set earlier stays.
    EXPECT_EQ(LocalizePanel(panel, "broken.lwl"), UIE_BAD_FORMAT);
    EXPECT_EQ(LocalizePanel(panel, "missing.lwd"), UIE_FILE_ERROR);
    registerLabelFile("deutsch.lwd", "control 3 6 Next\n");
    EXPECT_EQ(LocalizePanel(panel, "deutsch.lwd"), 0);
    EXPECT_EQ(snapshotPanel(panel)->controls.at(BUTTON).label, "Next");
    EXPECT_EQ(snapshotPanel(panel)->title, "Alle Elemente") << "a failed or partial file changes only its entries";
    // This test made five calls: the first panel, the menu bar, the broken file, the absent file
    // and the registered one; index 1 is the menu bar call.
    auto calls = localizeCalls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls.back().file, "deutsch.lwd");
    EXPECT_EQ(calls[1].menuBar, true);
    // TearDown does not clear label files or the call log, so the test clears them itself.
    unregisterLabelFiles();
    clearLocalizeCalls();
}

// A label file names resource items by their place in the resource; it
// relabels those items wherever they now stand, and never an item that the
// program inserted or relabelled.
TEST_F(SinkTest, LocalisationRelabelsOnlyTheResourcesOwnItems) {
    // The entries name items 0, 1 and 2 of the ring as the resource holds them: one, two and half.
    registerLabelFile("de.lwl", "item 3 10 0 eins\nitem 3 10 1 zwei\nitem 3 10 2 halb\n");
    struct Case {
        const char* name;
        std::function<void(int)> change;
        std::vector<std::string> labels;
    } cases[] = {
        {"as loaded", [](int) {}, {"eins", "zwei", "halb"}},
        {"first deleted", [](int p) { DeleteListItem(p, RING, 0, 1); }, {"zwei", "halb"}},
        {"one inserted above", [](int p) { InsertListItem(p, RING, 0, "new", 7); }, {"new", "eins", "zwei", "halb"}},
        {"rebuilt by the program",
         [](int p) {
             // The rebuilt items carry the resource's values, and "two" even the same text, yet
             // they are program items, so none is relabelled.
             ClearListCtrl(p, RING);
             InsertListItem(p, RING, -1, "two", 2);
             InsertListItem(p, RING, -1, "half", 0.5);
         },
         {"two", "half"}},
        {"relabelled by the program", [](int p) { ReplaceListItemLabel(p, RING, 1, "2nd"); }, {"eins", "2nd", "halb"}},
    };
    // Each case works on a freshly loaded panel and discards it, so no case sees another's
    // changes.
    for (const auto& c : cases) {
        const int p = LoadPanel(0, "test.uir", PANEL);
        c.change(p);
        ASSERT_EQ(LocalizePanel(p, "de.lwl"), 0);
        std::vector<std::string> labels;
        const auto ring = snapshotControl(p, RING);
        for (const auto& item : ring->items) labels.push_back(item.label);
        EXPECT_EQ(labels, c.labels) << c.name;
        DiscardPanel(p);
    }
    unregisterLabelFiles();
    clearLocalizeCalls();
}

// One file holds several saved states by number: slot 0 is taken with NUM_INT at its initial 5,
// and slot 4 after it is set to 9.
TEST_F(SinkTest, PanelStateKeepsEveryValueAndListItem) {
    kdtest::TempFolder folder;
    const std::string path = folder.file("sheet.pst");
    SetCtrlVal(panel, NUM_DBL, 7.25);
    SetCtrlVal(panel, STRING, std::string("kept"));
    InsertListItem(panel, LIST, -1, "\033p10lfirst", 11);
    InsertListItem(panel, LIST, -1, "second", 22);
    SetCtrlIndex(panel, LIST, 1);
    CheckListItem(panel, CHECKLIST, 1, 1);
    InsertTextBoxLine(panel, TEXTBOX, -1, "line");
    ASSERT_EQ(SavePanelState(panel, path, 0), 0);
    SetCtrlVal(panel, NUM_INT, 9);
    ASSERT_EQ(SavePanelState(panel, path, 4), 0);

    // DefaultPanel puts back the resource's initial values, 2.5 for NUM_DBL, and empties the list,
    // so the recall below cannot pass on values merely left in place.
    ASSERT_EQ(DefaultPanel(panel), 0);
    double d = 0;
    GetCtrlVal(panel, NUM_DBL, d);
    EXPECT_EQ(d, 2.5);
    int n = -1;
    GetNumListItems(panel, LIST, n);
    EXPECT_EQ(n, 0);

    // State saved from one panel recalls into another panel loaded from the same resource, with
    // list labels and their embedded escape bytes intact.
    int other = LoadPanel(0, "test.uir", PANEL);
    ASSERT_EQ(RecallPanelState(other, path, 0), 0);
    GetCtrlVal(other, NUM_DBL, d);
    EXPECT_EQ(d, 7.25);
    std::string s;
    GetCtrlVal(other, STRING, s);
    EXPECT_EQ(s, "kept");
    GetLabelFromIndex(other, LIST, 0, s);
    EXPECT_EQ(s, "\033p10lfirst");
    int index = -1, checked = 0, i = 0;
    GetCtrlIndex(other, LIST, index);
    EXPECT_EQ(index, 1);
    IsListItemChecked(other, CHECKLIST, 1, checked);
    EXPECT_EQ(checked, 1);
    GetTextBoxLine(other, TEXTBOX, 0, s);
    EXPECT_EQ(s, "line");
    GetCtrlVal(other, NUM_INT, i);
    EXPECT_EQ(i, 5);
    RecallPanelState(other, path, 4);
    GetCtrlVal(other, NUM_INT, i);
    EXPECT_EQ(i, 9);
    // Slot 2 was never saved, so recall refuses it.
    EXPECT_EQ(RecallPanelState(other, path, 2), UIE_BAD_VALUE);
}

// NUM_INT is set to 8 after the save, which held 5; a recall that applied anything would show 5,
// so 8 after each case means nothing changed.
TEST_F(SinkTest, DamagedPanelStateFilesChangeNothing) {
    kdtest::TempFolder folder;
    const std::string path = folder.file("good.pst");
    InsertListItem(panel, LIST, -1, "item", 1);
    ASSERT_EQ(SavePanelState(panel, path, 0), 0);
    auto bytes = folder.read("good.pst");
    SetCtrlVal(panel, NUM_INT, 8);
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"wrong magic", {'X', 'X', 'X', 'X', 1, 0, 0, 0, 0, 0, 0, 0}},
        {"cut short", std::vector<unsigned char>(bytes.begin(), bytes.end() - 3)},
        {"huge count",
         [&] {
             auto b = bytes;
             // Bytes 8 to 11, the count in the case's name, get a very large value while the rest
             // of the file stays as saved.
             b[8] = 0xFF, b[9] = 0xFF, b[10] = 0xFF, b[11] = 0x7F;
             return b;
         }()},
        {"trailing bytes",
         [&] {
             auto b = bytes;
             // A single byte past a valid end is also refused.
             b.push_back(0);
             return b;
         }()},
    };
    for (const auto& c : cases) {
        folder.write("bad.pst", c.bytes);
        EXPECT_EQ(RecallPanelState(panel, folder.file("bad.pst"), 0), UIE_BAD_FORMAT) << c.name;
        int i = 0;
        GetCtrlVal(panel, NUM_INT, i);
        EXPECT_EQ(i, 8) << c.name;
    }
    EXPECT_EQ(RecallPanelState(panel, folder.file("none.pst"), 0), UIE_FILE_ERROR);
}

// A display bitmap is a counted resource whose handle works until DiscardBitmap. The failed put
// after that is not recorded, so the clipboard holds one image.
TEST_F(SinkTest, ClipboardBitmapsAndPrintJobsAreRecorded) {
    kdtest::TempFolder folder;
    int bitmap = 0;
    ASSERT_EQ(GetCtrlDisplayBitmap(panel, GRAPH, 1, bitmap), 0);
    EXPECT_EQ(liveBitmapCount(), 1);
    EXPECT_EQ(ClipboardPutBitmap(bitmap), 0);
    EXPECT_EQ(DiscardBitmap(bitmap), 0);
    EXPECT_EQ(liveBitmapCount(), 0);
    EXPECT_EQ(ClipboardPutBitmap(bitmap), UIE_BAD_HANDLE);
    ASSERT_EQ(script.clipboard().size(), 1u);
    EXPECT_EQ(script.clipboard()[0].width, 100);
    EXPECT_EQ(script.renders()[0].withLabel, true);
    EXPECT_EQ(script.renders()[0].control, GRAPH);

    // The call gives height 3 then width 5, so the file is a 54-byte header and three rows of 5 ×
    // 3 = 15 bytes, each padded to 16. Bytes 18, 22 and 28 hold width, height and bits per pixel.
    ASSERT_EQ(SaveCtrlDisplayToFile(panel, GRAPH, 1, 3, 5, folder.file("picture.bmp")), 0);
    auto bmp = folder.read("picture.bmp");
    ASSERT_EQ(bmp.size(), 54u + 3 * 16);  // 5 pixels of 3 bytes padded to 16 per row
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmp[18], 5);
    EXPECT_EQ(bmp[22], 3);
    EXPECT_EQ(bmp[28], 24);
    // testImage rebuilds the picture the host renders for that request, so one byte can be checked
    // against it: the top row sits at row offset 2 × 16, and offset 2 within the pixel is red in
    // BGR order.
    auto image = ScriptedHost::testImage({panel, GRAPH, true, 5, 3});
    EXPECT_EQ(bmp[54 + 2 * 16 + 2], image.rgb[0]) << "the top row is stored last, as BGR";

    SetPrintAttribute(ATTR_PRINT_AREA_HEIGHT, 0);
    SetPrintAttribute(ATTR_PRINT_AREA_WIDTH, -1);
    // The cancelled print returns a negative status but is still recorded, which is why the first
    // successful control print is jobs[1]. The print area values set above pass into the job as
    // given.
    script.cancelNextPrint();
    EXPECT_LT(PrintCtrl(panel, GRAPH, "", 1, 1), 0);
    EXPECT_EQ(PrintCtrl(panel, GRAPH, "", 1, 1), 0);
    SetCtrlAttribute(panel, BUTTON, ATTR_VISIBLE, 0);
    // Controls hidden before a panel print are left out of its job's visible controls.
    EXPECT_EQ(PrintPanel(panel, "", 1, 1, 1), 0);
    EXPECT_EQ(PrintTextBuffer("a\nb\n", ""), 0);
    auto jobs = script.printJobs();
    ASSERT_EQ(jobs.size(), 4u);
    EXPECT_EQ(jobs[1].kind, PrintKind::ControlImage);
    EXPECT_EQ(jobs[1].areaWidth, -1);
    EXPECT_EQ(jobs[2].kind, PrintKind::PanelImage);
    EXPECT_EQ(std::count(jobs[2].visibleControls.begin(), jobs[2].visibleControls.end(), BUTTON), 0);
    EXPECT_EQ(jobs[3].text, "a\nb\n");
    EXPECT_EQ(PrintCtrl(panel + 7, GRAPH, "", 1, 0), UIE_BAD_HANDLE);
}

}  // namespace

namespace {

TEST_F(SinkTest, APrintThatFoundNoPrinterSaysWhereItsFileWent) {
    // The script reports each print without a named file as written to this file because no
    // printer is set up.
    script.printWithoutPrinterTo("/work/print_3.pdf");
    const struct {
        const char* name;
        std::string file;     // named by the caller
        bool notice;          // the program's own notice set
        std::string message;  // "" for none
    } cases[] = {
        {"without a notice in English", "", false,
         "No printer is set up: the print was written to the file /work/print_3.pdf"},
        {"by the program's notice", "", true, "notice /work/print_3.pdf"},
        {"a named file is not announced", "/tmp/chosen.pdf", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the history for each case means calls holds only the popups of that case's
        // print.
        script.clear();
        // An empty function restores the default English notice, and a set one replaces it; when
        // the caller names the file, no notice is shown either way.
        SetPrintedToFileNotice(c.notice ? [](const std::string& path) { MessagePopup("Print", "notice " + path); }
                                        : std::function<void(const std::string&)>());
        ASSERT_EQ(PrintTextBuffer("text\n", c.file), 0);
        const auto calls = script.calls();
        if (c.message.empty()) {
            EXPECT_TRUE(calls.empty());
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].text, c.message);
        }
    }
    // TearDown does not reset the notice, so it is put back here for later tests.
    SetPrintedToFileNotice(nullptr);
}

}  // namespace
