// Output targets and the context menu's commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/output.h"
#include "platform/ui/panels.h"
#include "platform/ui/popup.h"
#include "platform/ui/textbox.h"
#include "platform/ui/user_input.h"
#include "tests/viewer_files/files_fixture.h"
#include "viewer/export/output_commands.h"
#include "viewer/export/output_target.h"
#include "viewer/panels/kdview_ids.h"

namespace filestest {
namespace {

using namespace viewer;

struct OutputTest : FilesTest {
    // Panel handles loaded for the tests; the description and statistics panels come from the
    // fixture's panels().
    int vector = 0, harmonics = 0, protocol = 0, detail = 0;

    OutputTest() {
        start();
        vector = ui::LoadPanel(0, kViewerResourceFile, kVectorPanelId);
        harmonics = ui::LoadPanel(0, kViewerResourceFile, kHarmonicsPanelId);
        protocol = ui::LoadPanel(0, kViewerResourceFile, kENProtocolPanelId);
        detail = ui::LoadPanel(0, kViewerResourceFile, kENDetailPanelId);
        // Report files are looked up beside this project path, under names such as proj_14_2.tmp.
        state().project.projectPath = tmp.file("proj.hdr");
    }

    std::vector<int> dims() {
        std::vector<int> d;
        // The dimmed state of each context menu item from kCopy through kInsertObject in id order,
        // 1 for dimmed; the case tables below list five entries.
        for (int item = popupmenu::kCopy; item <= popupmenu::kInsertObject; ++item) d.push_back(dimmedPopupItem(item));
        return d;
    }

    // A right click that chooses item from the context menu.
    void choose(int panel, int control, int item) {
        // The host is told which item to answer before the click, because the click itself opens
        // the menu and takes the answer.
        host.answerMenu(item);
        ui::userRightClick(panel, control, 40, 50);
    }
};

TEST_F(OutputTest, ARightClickMakesTheTargetAndOffersTheItemsThatSuitIt) {
    // 1 is dimmed: graphs, text boxes and the table each allow a different set, and the last
    // entry, kInsertObject, is dimmed for all three.
    const std::vector<int> graph{0, 0, 0, 1, 1}, text{1, 1, 0, 0, 1}, table{1, 1, 1, 0, 1};
    struct Case {
        const char* name;
        int panel, control;
        OutputTarget target;
        std::vector<int> dimmed;
    } cases[] = {
        {"voltage vectors", vector, vectorpanel::kVoltageGraph, {vector, vectorpanel::kVoltageGraph}, graph},
        {"current vectors", vector, vectorpanel::kCurrentGraph, {vector, vectorpanel::kCurrentGraph}, graph},
        {"spectrum", harmonics, harmonicspanel::kGraph, {harmonics, harmonicspanel::kGraph}, graph},
        {"protocol bars", protocol, enprotocolpanel::kBars, {protocol, enprotocolpanel::kBars}, graph},
        {"detail graph", detail, endetailpanel::kGraph, {detail, endetailpanel::kGraph}, graph},
        {"protocol text", protocol, enprotocolpanel::kText, kProtocolText, text},
        {"description", panels().descriptionPanel, descriptionpanel::kText, kDescriptionText, text},
        {"statistics", panels().statisticsPanel, statisticspanel::kTable, kStatisticsTable, table},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Target and host records are reset per case, so a leftover target cannot make a case
        // pass.
        setOutputTarget({});
        host.clear();
        // A right click sets the target and opens the context menu at the click's point.
        ui::userRightClick(c.panel, c.control, 40, 50);
        EXPECT_EQ(outputTarget(), c.target);
        EXPECT_EQ(dims(), c.dimmed);
        ASSERT_TRUE(host.lastCall().has_value());
        const ui::PopupMenuRequest menu = host.lastCall()->menu;
        EXPECT_EQ(menu.menuBar, panels().popupMenuBar);
        EXPECT_EQ(menu.menu, popupmenu::kMenu);
        EXPECT_EQ(menu.panel, c.panel);
        // The click's two coordinates, 40 and 50, come back as the menu's top and left, in that
        // order.
        EXPECT_EQ(menu.top, 40);
        EXPECT_EQ(menu.left, 50);
    }
}

TEST_F(OutputTest, OtherEventsMakeTheTargetWithoutAMenu) {
    struct Case {
        const char* name;
        int panel, control, event;
        OutputTarget target;  // {} = no target
    } cases[] = {
        {"spectrum commit", harmonics, harmonicspanel::kGraph, ui::EVENT_COMMIT, {harmonics, harmonicspanel::kGraph}},
        {"vector left click",
         vector,
         vectorpanel::kCurrentGraph,
         ui::EVENT_LEFT_CLICK,
         {vector, vectorpanel::kCurrentGraph}},
        {"bars got focus", protocol, enprotocolpanel::kBars, ui::EVENT_GOT_FOCUS, {protocol, enprotocolpanel::kBars}},
        {"detail commit", detail, endetailpanel::kGraph, ui::EVENT_COMMIT, {}},
        {"protocol text lost focus",
         protocol,
         enprotocolpanel::kText,
         ui::EVENT_LOST_FOCUS,
         {protocol, enprotocolpanel::kText}},
        {"description commit", panels().descriptionPanel, descriptionpanel::kText, ui::EVENT_COMMIT, {}},
        {"statistics got focus", panels().statisticsPanel, statisticspanel::kTable, ui::EVENT_GOT_FOCUS,
         kStatisticsTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setOutputTarget({});
        host.clear();
        int result = 0;
        ui::CallCtrlCallback(c.panel, c.control, c.event, 0, 0, &result);
        EXPECT_EQ(outputTarget(), c.target);
        // No popup call at all: these events never open the menu.
        EXPECT_TRUE(host.calls().empty());
    }
}

TEST_F(OutputTest, GraphsGoToTheClipboardABitmapFileAndThePrinter) {
    choose(detail, endetailpanel::kGraph, popupmenu::kCopy);
    // Copy puts one image on the clipboard, rendered with its label, and leaves no bitmap alive.
    ASSERT_EQ(host.clipboard().size(), 1u);
    EXPECT_EQ(ui::liveBitmapCount(), 0);
    ASSERT_FALSE(host.renders().empty());
    EXPECT_EQ(host.renders().back().panel, detail);
    EXPECT_EQ(host.renders().back().control, endetailpanel::kGraph);
    EXPECT_TRUE(host.renders().back().withLabel);

    // The save dialog is answered with this path before the menu item is chosen.
    host.answerPath(tmp.file("picture.bmp"), ui::VAL_NEW_FILE_SELECTED);
    choose(vector, vectorpanel::kVoltageGraph, popupmenu::kSaveBitmap);
    const std::vector<ui::PopupCall> calls = host.calls();
    bool asked = false;
    for (const ui::PopupCall& c : calls)
        if (c.kind == ui::PopupKind::FileSelect) {
            asked = true;
            EXPECT_EQ(c.file.title, "picture.bmp");
            EXPECT_EQ(c.file.defaultSpec, "*.*");
            EXPECT_EQ(c.file.typeList, "*.bmp");
            EXPECT_EQ(c.file.button, ui::FileButton::Save);
        }
    EXPECT_TRUE(asked);
    // BM is the bitmap file signature, so a bitmap file was written at the chosen path.
    EXPECT_EQ(readFile(tmp.file("picture.bmp")).substr(0, 2), "BM");

    choose(harmonics, harmonicspanel::kGraph, popupmenu::kPrint);
    ASSERT_EQ(host.printJobs().size(), 1u);
    const ui::PrintJob job = host.printJobs()[0];
    EXPECT_EQ(job.kind, ui::PrintKind::ControlImage);
    EXPECT_EQ(job.panel, harmonics);
    EXPECT_EQ(job.control, harmonicspanel::kGraph);
    // Printed straight away, with no print dialog.
    EXPECT_FALSE(job.showDialog) << "printed as the other prints are";
    EXPECT_EQ(job.areaWidth, -1);
    EXPECT_EQ(job.areaHeight, 0);

    // A graph whose panel has gone since: nothing to act on.
    ui::DiscardPanel(detail);
    setOutputTarget({detail, endetailpanel::kGraph});
    ui::CallMenuCallback(panels().popupMenuBar, popupmenu::kCopy, panels().mainPanel);
    EXPECT_EQ(host.clipboard().size(), 1u);
}

TEST_F(OutputTest, TheProtocolTextIsPrintedAsText) {
    ui::ResetTextBox(protocol, enprotocolpanel::kText, "EN 50160\nvoltage: pass");
    choose(protocol, enprotocolpanel::kText, popupmenu::kPrint);
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(host.printJobs()[0].kind, ui::PrintKind::Text);
    // The printed text ends with a newline the text box's contents lack.
    EXPECT_EQ(host.printJobs()[0].text, "EN 50160\nvoltage: pass\n");
}

TEST_F(OutputTest, TextExportsByTarget) {
    const std::string out = tmp.file("out.txt");
    // Statistics: the header and the checked rows of the report.
    writeFile(tmp.file("proj_14_2.tmp"), "header\r\nrow 0\r\nrow 1\r\nrow 2\r\nrow 3\r\n");
    for (int i = 0; i < 4; ++i) ui::InsertListItem(panels().statisticsPanel, statisticspanel::kTable, -1, "row", i);
    // Rows 1 and 3 are checked, so only the header and those two report lines are exported.
    ui::CheckListItem(panels().statisticsPanel, statisticspanel::kTable, 1, 1);
    ui::CheckListItem(panels().statisticsPanel, statisticspanel::kTable, 3, 1);
    host.answerPath(out, ui::VAL_NEW_FILE_SELECTED);
    choose(panels().statisticsPanel, statisticspanel::kTable, popupmenu::kExportText);
    EXPECT_EQ(readFile(out), "header\r\nrow 1\r\nrow 3\r\n");
    // The second popup call, after the menu, is the file dialog, with this title.
    EXPECT_EQ(host.calls()[1].file.title, "Select KD project name to load data or cancel for no saving!");

    struct Case {
        const char* name;
        OutputTarget target;
        // A report is written as file name, colon, contents; an empty string writes none.
        std::string report;  // "" = none written
        std::string exported;
        const char* message;
    } cases[] = {
        {"statistics without a report", kStatisticsTable, "", "<missing>", "File not found. Start calculation again"},
        {"empty statistics report", kStatisticsTable, "proj_14_2.tmp:", "<missing>",
         "File not found. Start calculation again"},
        {"dips before any analysis", kDipsTable, "", "<missing>", nullptr},
        {"dips table", kDipsTable, "proj_1_2.tmp:dip 1\r\n", "dip 1\r\n", nullptr},
        {"protocol", kProtocolText, "proj_2_2.tmp:protocol\r\n", "protocol\r\n", nullptr},
        {"graph", {vector, vectorpanel::kVoltageGraph}, "", "<missing>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // out and the statistics report are removed before each case, so a case cannot read what
        // an earlier one left.
        removeAll(out);
        removeAll(tmp.file("proj_14_2.tmp"));
        if (!c.report.empty()) {
            const size_t colon = c.report.find(':');
            writeFile(tmp.file(c.report.substr(0, colon)), c.report.substr(colon + 1));
        }
        host.clear();
        setOutputTarget(c.target);
        // Called directly for the target, with no menu and no file dialog.
        exportTargetText(out);
        EXPECT_EQ(readFile(out), c.exported);
        if (c.message) {
            EXPECT_TRUE(popupShown("Error", c.message));
        } else {
            // Cases without a message must make no popup call at all.
            EXPECT_TRUE(host.calls().empty());
        }
    }

    // Line feeds become CRLF and a CRLF is added at the end; the byte 0xE4 is written unchanged.
    ui::ResetTextBox(panels().descriptionPanel, descriptionpanel::kText, "Place: grid\nU\xE4nderung");
    setOutputTarget(kDescriptionText);
    exportTargetText(out);
    EXPECT_EQ(readFile(out), "Place: grid\r\nU\xE4nderung\r\n");
}

TEST_F(OutputTest, InsertAsObjectIsUnderReconstructionAndACancelledChoiceDoesNothing) {
    // Dimmed for every target, so the menu never runs it.
    choose(vector, vectorpanel::kVoltageGraph, popupmenu::kInsertObject);
    EXPECT_FALSE(popupShown("Warning"));
    // Only a direct call of the menu callback reaches the command, which shows the warning.
    ui::CallMenuCallback(panels().popupMenuBar, popupmenu::kInsertObject, vector);
    EXPECT_TRUE(popupShown("Warning", "This option is under reconstruction"));
    host.clear();
    // A cancelled file dialog writes no text file.
    host.answerCancel();
    choose(panels().descriptionPanel, descriptionpanel::kText, popupmenu::kExportText);
    EXPECT_TRUE(fileio::ListFiles(tmp.path(), "*.txt").empty());
}

}  // namespace
}  // namespace filestest
