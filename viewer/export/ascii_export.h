#pragma once
// The text export of the prepared records: one header row and one row per
// record, tab-separated, every cell ending with a tab.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace viewer {

// How the words of a record are read: periodic records start with a date and
// a time word, waveform records with the sample index, dip curves with the
// seconds from the event start.
enum class ExportLayout { Periodic, Waveform, DipCurve };

struct ExportTable {
    ExportLayout layout = ExportLayout::Periodic;
    size_t words = 0;                  // 4-byte words per record
    std::span<const std::byte> items;  // the records back to back, host order
    std::vector<std::string> labels;   // plot-item labels (column c takes label c - 1)
    std::vector<int> selected;         // plot-item check marks, same indexing
    bool all = true;                   // every value column, or only the checked ones
    bool decimalComma = false;         // "." written as "," in every cell
};

size_t exportRecordCount(const ExportTable& table);
// Value columns of a record (1-based c) and whether column c is written. A
// column without a plot item is written only when all columns are asked for.
size_t exportValueColumns(const ExportTable& table);
bool exportColumnWritten(const ExportTable& table, size_t c);

// Row 0 and row r (1..N, record r) without their line end.
std::string exportHeaderRow(const ExportTable& table);
std::string exportDataRow(const ExportTable& table, size_t r);

// Writes recordList to path (replacing it) under the export's progress
// dialog; all 1 exports every column, 0 the checked plot items only. An
// absent list or a file that cannot be written leaves nothing written.
void ExportFile(const std::string& path, int all);

}  // namespace viewer
