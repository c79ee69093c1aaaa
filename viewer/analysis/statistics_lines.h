#pragma once
// The texts of the statistics table: the report file's header and lines
// (tab-separated) and the table's rows (columns at 100 to 600 pixels).
#include <string>

#include "viewer/analysis/column_statistics.h"

namespace viewer {

// "KD factor", "Minimum", "5% value", "Average", "95% value", "99% value",
// "Maximum" separated by tabs; "Average" heads the 50 % value.
std::string statisticsReportHeader();
std::string statisticsReportLine(const std::string& label, const ColumnStatistics& s);
std::string statisticsTableRow(const std::string& label, const ColumnStatistics& s);
// The report header's words at the columns of the table's rows: the
// table's label, which heads its columns.
std::string statisticsTableHeading();

}  // namespace viewer
