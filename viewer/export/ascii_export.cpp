/*
 * Writes the current recordList as a tab-separated text table: one header row, then one row per
 * record. ExportFile copies the list's bytes, item size and layout into an ExportTable, along with
 * the decimal-comma setting and the plot items' labels and selection. The other functions read
 * only that table, so the row text does not depend on the panels once the table is built. The
 * layout fixes the leading columns: two int words (date, time) for periodic records, and one float
 * word for waveform samples and dip curves.
 */
#include "viewer/export/ascii_export.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/fmt/fmt.h"
#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "shared/time_text.h"
#include "viewer/export/text_file_writer.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/ui_progress.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_panels.h"
#include "viewer/state/viewer_state.h"

namespace viewer {
namespace {

size_t firstValueWord(ExportLayout layout) { return layout == ExportLayout::Periodic ? 2 : 1; }

// Records are numbered from 1, so record r starts (r - 1)·words·4 bytes in; callers keep r within
// exportRecordCount.
const std::byte* recordAt(const ExportTable& t, size_t r) { return t.items.data() + (r - 1) * t.words * 4; }

float floatWord(const std::byte* record, size_t word) {
    float v;
    // memcpy reads the word from the byte buffer without an aligned float access.
    std::memcpy(&v, record + 4 * word, sizeof v);
    return v;
}

int32_t intWord(const std::byte* record, size_t word) {
    int32_t v;
    std::memcpy(&v, record + 4 * word, sizeof v);
    return v;
}

std::string cell(std::string text, bool decimalComma) {
    // Every '.' becomes ',', in labels and header names as well as in numbers.
    if (decimalComma) std::replace(text.begin(), text.end(), '.', ',');
    // Every cell, the last one too, ends in a tab.
    return text + "\t";
}

std::string valueCell(float v, bool decimalComma) { return cell(fmt::Fmt("%f", static_cast<double>(v)), decimalComma); }

}  // namespace

size_t exportRecordCount(const ExportTable& t) {
    // An item too short for its leading columns counts as no records; a trailing partial record is
    // dropped by the integer division.
    if (t.words < firstValueWord(t.layout)) return 0;
    return t.items.size() / (t.words * 4);
}

size_t exportValueColumns(const ExportTable& t) {
    const size_t first = firstValueWord(t.layout);
    return t.words > first ? t.words - first : 0;
}

bool exportColumnWritten(const ExportTable& t, size_t c) {
    if (c < 1 || c > exportValueColumns(t)) return false;
    // Dip curves write every column whatever the selection.
    if (t.all || t.layout == ExportLayout::DipCurve) return true;
    // Column c maps to selected[c - 1], and only the value 1 selects it; columns past the end of
    // the selection are left out.
    return c - 1 < t.selected.size() && t.selected[c - 1] == 1;
}

std::string exportHeaderRow(const ExportTable& t) {
    std::string row;
    switch (t.layout) {
    case ExportLayout::Periodic:
        row = cell("Data", t.decimalComma) + cell("Time", t.decimalComma);
        break;
    case ExportLayout::Waveform:
        row = cell("Samples", t.decimalComma);
        break;
    case ExportLayout::DipCurve:
        row = cell("Time, s", t.decimalComma);
        break;
    }
    for (size_t c = 1; c <= exportValueColumns(t); ++c) {
        if (!exportColumnWritten(t, c)) continue;
        if (t.layout == ExportLayout::DipCurve)
            row += cell(fmt::Fmt("Uhalf-wave %i / V", static_cast<int>(c)), t.decimalComma);
        else
            row += cell(c - 1 < t.labels.size() ? t.labels[c - 1] : std::string(), t.decimalComma);
    }
    return row;
}

std::string exportDataRow(const ExportTable& t, size_t r) {
    // An r out of range gives an empty string.
    if (r < 1 || r > exportRecordCount(t)) return {};
    const std::byte* record = recordAt(t, r);
    std::string row;
    if (t.layout == ExportLayout::Periodic)
        row = cell(kd::LongRVT2Date(intWord(record, 0), kd::kViewerDateSeparator), t.decimalComma) +
              cell(kd::LongRVT2Time(intWord(record, 1)), t.decimalComma);
    else
        row = valueCell(floatWord(record, 0), t.decimalComma);
    const size_t first = firstValueWord(t.layout);
    for (size_t c = 1; c <= exportValueColumns(t); ++c)
        if (exportColumnWritten(t, c)) row += valueCell(floatWord(record, first + c - 1), t.decimalComma);
    return row;
}

void ExportFile(const std::string& path, int all) {
    const ViewerState& s = viewerState();
    const ViewerPanels& panels = viewerPanels();
    const lst::ListType& list = s.analysis.recordList;
    const size_t itemSize = lst::ListGetItemSize(list);
    // With no list, or an item size that is not a whole number of 4-byte words, nothing is
    // exported and no file is created.
    if (!list || itemSize == 0 || itemSize % 4 != 0) return;

    ExportTable t;
    // The dip analysis takes precedence over dataKind -1.
    t.layout = s.analysis.analysisKind == AnalysisDips ? ExportLayout::DipCurve
               : s.analysis.dataKind == -1             ? ExportLayout::Waveform
                                                       : ExportLayout::Periodic;
    t.words = itemSize / 4;
    t.items = lst::ListItemBytes(list);
    t.all = all != 0;
    int comma = 0;
    ui::GetMenuBarAttribute(panels.mainMenuBar, mainmenu::kDecimalComma, ui::ATTR_CHECKED, comma);
    t.decimalComma = comma != 0;
    int labels = 0;
    ui::GetNumListItems(panels.mainPanel, mainpanel::kPlotItems, labels);
    for (int i = 0; i < labels; ++i) {
        std::string label;
        ui::GetLabelFromIndex(panels.mainPanel, mainpanel::kPlotItems, i, label);
        t.labels.push_back(label);
    }
    t.selected = s.plotItems.plotItemSelected;

    TextFileWriter file(path);
    if (!file.ok()) {
        file.commit();  // tells why the file could not be created
        return;
    }
    UiProgress progress;
    progress.open("Exporting the measured data into ASCII file", "Percent exported", "Cancel");
    const size_t n = exportRecordCount(t);
    file.writeLine(exportHeaderRow(t));
    // Progress is r/(n + 1) percent, so it stays below 100 until the end: with n 99 the last row
    // shows 99.
    for (size_t r = 1; r <= n; ++r) {
        file.writeLine(exportDataRow(t, r));
        // The export runs to its end; a cancel is not asked for.
        progress.update(static_cast<int>(100 * r / (n + 1)));
    }
    // The file is committed before the progress dialog closes.
    file.commit();
    progress.close();
}

}  // namespace viewer
