// The text export of the prepared records and the small tools beside it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/textbox.h"
#include "shared/datetime_words.h"
#include "tests/viewer_files/files_fixture.h"
#include "viewer/dips/dip_view.h"
#include "viewer/en50160/en_record.h"
#include "viewer/export/ascii_export.h"
#include "viewer/export/change_phase.h"
#include "viewer/export/popup_menu_items.h"
#include "viewer/export/print_text_box.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/harmonic_record.h"

namespace filestest {
namespace {

using namespace viewer;

// Records of words words: date and time words (or a float first word) and
// values base + 0.5 x c for value column c.
std::vector<std::byte> records(ExportLayout layout, size_t words, int n) {
    // Each word is 4 bytes, so n records of words words take n × words × 4 bytes; for example 3
    // records of 3 words are 36 bytes.
    std::vector<std::byte> bytes(static_cast<size_t>(n) * words * 4);
    for (int r = 0; r < n; ++r) {
        std::byte* rec = bytes.data() + static_cast<size_t>(r) * words * 4;
        // Value columns start after the leading words: word 2 for Periodic records (date and
        // time), word 1 for all other layouts (one float).
        size_t first = 1;
        if (layout == ExportLayout::Periodic) {
            // Record r is dated day 4 + r at 12:30:r, so rows 1 to 3 read 04-03-2024 12:30:00 up
            // to 06-03-2024 12:30:02.
            const int32_t date = kd::makeDateWord(2024, 3, 4 + r), time = kd::makeTimeWord(12, 30, r);
            std::memcpy(rec, &date, 4);
            std::memcpy(rec + 4, &time, 4);
            first = 2;
        } else {
            // The float lead of record r is 0.01 × r, so record 0 starts with 0.000000.
            const float lead = 0.01f * static_cast<float>(r);
            std::memcpy(rec, &lead, 4);
        }
        for (size_t w = first; w < words; ++w) {
            // Value column c (counted from 1) of record r holds 230 + 100r + 0.5c; for example r =
            // 0, c = 1 gives 230.5, and r = 2, c = 1 gives 430.5.
            const float v = 230.0f + 100.0f * static_cast<float>(r) + 0.5f * static_cast<float>(w - first + 1);
            std::memcpy(rec + 4 * w, &v, 4);
        }
    }
    return bytes;
}

// Splits a row on tabs; text after the last tab fails the check, and an empty row yields no cells
// without failing.
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t tab; (tab = row.find('\t', start)) != std::string::npos; start = tab + 1)
        out.push_back(row.substr(start, tab - start));
    EXPECT_EQ(start, row.size()) << "every cell, the last one too, ends with a tab: " << row;
    return out;
}

// Each case builds three records and checks the header's cell count and leading cells, every row's
// cell count, and the leading cells of data row 1; the final false in the table keeps the decimal
// point.
TEST(AsciiExport, ColumnsByRecordKindAndChoice) {
    struct Case {
        const char* name;
        ExportLayout layout;
        size_t words;
        std::vector<std::string> labels;
        std::vector<int> selected;
        bool all;
        std::vector<std::string> header;  // first cells, and the count of all cells
        size_t cellsPerRow;
        std::vector<std::string> firstRow;  // first cells of data row 1
    };
    // With all set, every one of the 255 labels becomes a column, giving 2 + 255 = 257 cells;
    // without it only the items marked 1 (0 and 2) are taken, reading value columns 1 and 3, that
    // is 230.5 and 231.5.
    const std::vector<std::string> harmonicLabels(255, "h");
    std::vector<int> items0and2(255, 0);
    items0and2[0] = items0and2[2] = 1;
    const Case cases[] = {
        {"harmonics, all",
         ExportLayout::Periodic,
         kHarmonicRecordSize / 4,
         harmonicLabels,
         items0and2,
         true,
         {"Data", "Time", "h"},
         257,
         {"04-03-2024", "12:30:00", "230.500000"}},
        {"harmonics, items 0 and 2",
         ExportLayout::Periodic,
         kHarmonicRecordSize / 4,
         harmonicLabels,
         items0and2,
         false,
         {"Data", "Time", "h", "h"},
         4,
         {"04-03-2024", "12:30:00", "230.500000", "231.500000"}},
        {"waveform, channel 2",
         ExportLayout::Waveform,
         7,
         {"U1", "U2", "U3", "I1", "I2", "I3"},
         {0, 1, 0, 0, 0, 0},
         false,
         {"Samples", "U2"},
         2,
         {"0.000000", "231.000000"}},
        {"dips ignore the choice",
         ExportLayout::DipCurve,
         kDipCurveRecordSize / 4,
         {},
         {0, 0, 0},
         false,
         {"Time, s", "Uhalf-wave 1 / V", "Uhalf-wave 2 / V", "Uhalf-wave 3 / V"},
         4,
         {"0.000000", "230.500000", "231.000000", "231.500000"}},
        // The EN 50160 analysis leaves no plot items: no label, no checked column, no read beyond them.
        {"EN records, all",
         ExportLayout::Periodic,
         kENRecordSize / 4,
         {},
         {},
         true,
         {"Data", "Time", ""},
         312,
         {"04-03-2024", "12:30:00", "230.500000"}},
        {"EN records, checked",
         ExportLayout::Periodic,
         kENRecordSize / 4,
         {},
         {},
         false,
         {"Data", "Time"},
         2,
         {"04-03-2024", "12:30:00"}},
    };
    // The waveform case has 7 words, the lead plus six channels; only U2 is chosen, so its first
    // value is 230 + 0.5 × 2 = 231.0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::byte> bytes = records(c.layout, c.words, 3);
        ExportTable t{c.layout, c.words, bytes, c.labels, c.selected, c.all, false};
        ASSERT_EQ(exportRecordCount(t), 3u);
        const std::vector<std::string> header = cells(exportHeaderRow(t));
        ASSERT_EQ(header.size(), c.cellsPerRow);
        EXPECT_EQ(std::vector<std::string>(header.begin(), header.begin() + static_cast<long>(c.header.size())),
                  c.header);
        // Data rows are numbered from 1; row 0 would be the header's place.
        for (size_t r = 1; r <= 3; ++r) EXPECT_EQ(cells(exportDataRow(t, r)).size(), c.cellsPerRow);
        const std::vector<std::string> row = cells(exportDataRow(t, 1));
        EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + static_cast<long>(c.firstRow.size())),
                  c.firstRow);
    }
}

// With the decimal comma every '.' becomes ',', in labels too, so "deg." reads "deg,"; row 4 past
// the three records gives an empty string.
TEST(AsciiExport, DecimalCommaInEveryCellAndRowsInListOrder) {
    const std::vector<std::byte> bytes = records(ExportLayout::Periodic, 3, 3);
    ExportTable t{ExportLayout::Periodic, 3, bytes, {"Phi U 1 / deg."}, {1}, true, true};
    EXPECT_EQ(exportHeaderRow(t), "Data\tTime\tPhi U 1 / deg,\t");
    EXPECT_EQ(exportDataRow(t, 1), "04-03-2024\t12:30:00\t230,500000\t");
    EXPECT_EQ(exportDataRow(t, 3), "06-03-2024\t12:30:02\t430,500000\t");
    EXPECT_EQ(exportDataRow(t, 4), "");
}

struct ExportFileTest : FilesTest {
    ExportFileTest() { start(); }
};

// The record list holds items of 12 bytes, the three-word Periodic records, and gets the three
// records of the buffer in order; one plot item, unchecked, and the checked decimal comma menu
// item shape the file.
TEST_F(ExportFileTest, TheFileHasAHeaderRowAndOneCrLfRowPerRecordAndIgnoresACancel) {
    AnalysisState& a = state().analysis;
    a.analysisKind = AnalysisUnbalance;
    a.dataKind = 1;
    a.recordList = lst::ListCreate(12);
    const std::vector<std::byte> bytes = records(ExportLayout::Periodic, 3, 3);
    for (int r = 0; r < 3; ++r) lst::ListInsertItem(a.recordList, bytes.data() + 12 * r, lst::END_OF_LIST);
    ui::InsertListItem(panels().mainPanel, mainpanel::kPlotItems, -1, "U1 / V", 0);
    state().plotItems.plotItemSelected = {0};
    ui::SetMenuBarAttribute(panels().mainMenuBar, mainmenu::kDecimalComma, ui::ATTR_CHECKED, 1);
    // A cancel is scripted at the first progress step, yet the expected file still holds all three
    // records.
    host.cancelProgressAt(1);

    const std::string path = tmp.file("out.txt");
    // The older text is longer than the export, so the exact comparison below also proves the file
    // is truncated rather than overwritten in place.
    writeFile(path, "an older export that is longer than the new one");
    ExportFile(path, 1);
    EXPECT_EQ(readFile(path),
              "Data\tTime\tU1 / V\t\r\n04-03-2024\t12:30:00\t230,500000\t\r\n05-03-2024\t12:30:01\t330,500000\t\r\n"
              "06-03-2024\t12:30:02\t430,500000\t\r\n");
    // Three records give three progress updates, at 25, 50 and 75 percent.
    std::vector<int> percents;
    for (const ui::ProgressEvent& e : host.progressEvents())
        if (e.kind == ui::ProgressEvent::Update) percents.push_back(e.percent);
    EXPECT_EQ(percents, (std::vector<int>{25, 50, 75}));
    EXPECT_EQ(host.progressEvents().front().request.title, "Exporting the measured data into ASCII file");

    // Only the checked plot items: none.
    ExportFile(path, 0);
    // With 0 only checked plot items are exported; plotItemSelected is {0}, so the header keeps
    // just Data and Time, 12 characters with its CR LF.
    EXPECT_EQ(readFile(path).substr(0, 12), "Data\tTime\t\r\n");

    // Without a record list nothing is written.
    lst::ListDispose(a.recordList);
    // After the record list is disposed no file is created, which readFile reports as "<missing>".
    ExportFile(tmp.file("none.txt"), 1);
    EXPECT_EQ(readFile(tmp.file("none.txt")), "<missing>");
}

TEST_F(ExportFileTest, ContextMenuItemsPrintingAndPhaseExchange) {
    // The five arguments map in order onto the items kCopy to kInsertObject, and each item's
    // dimmed attribute is read back as 0 or 1.
    SetPopupMenuDimmed(0, 0, 0, 1, 1);
    const int expected[] = {0, 0, 0, 1, 1};
    for (int item = popupmenu::kCopy; item <= popupmenu::kInsertObject; ++item)
        EXPECT_EQ(dimmedPopupItem(item), expected[item - popupmenu::kCopy]) << item;

    ui::ResetTextBox(panels().descriptionPanel, descriptionpanel::kText, "first\nsecond");
    // The two text box lines reach the print job each ending with a newline, as text with no file
    // name.
    PrintTextBox(panels().descriptionPanel, descriptionpanel::kText);
    ASSERT_EQ(host.printJobs().size(), 1u);
    EXPECT_EQ(host.printJobs()[0].kind, ui::PrintKind::Text);
    EXPECT_EQ(host.printJobs()[0].text, "first\nsecond\n");
    EXPECT_EQ(host.printJobs()[0].file, "");

    // Values 0 to 39 make each value its own index, so a swap shows as two indices holding each
    // other's numbers.
    kd::IntervalRecord r;
    for (int i = 0; i < 40; ++i) r.values.v[i] = static_cast<float>(i);
    // Swapping phases 1 and 2 exchanges indices 1 and 2, 5 and 6, 34 and 35, 37 and 38, while 3,
    // 7, 33 and 36 keep their values.
    EXPECT_EQ(ChangePhase(1, 2, r), 0);
    const struct {
        int value;
        float now;
    } swapped[] = {{1, 2},   {2, 1},   {3, 3},   {5, 6},   {6, 5},   {7, 7},
                   {34, 35}, {35, 34}, {37, 38}, {38, 37}, {33, 33}, {36, 36}};
    for (const auto& s : swapped) EXPECT_EQ(r.values.v[s.value], s.now) << s.value;
    const kd::IntervalRecord before = r;
    // The pair 0 and 3 is refused with -1, and the byte comparison shows the record is left
    // untouched.
    EXPECT_EQ(ChangePhase(0, 3, r), -1);
    EXPECT_EQ(std::memcmp(&before, &r, sizeof r), 0);
}

}  // namespace
}  // namespace filestest
