/*
 * Builds the statistics texts with printf-style formatting. Report lines separate their columns
 * with tabs. Table rows and the table heading place each column with an escape code, at 100 to
 * 600.
 */
#include "viewer/analysis/statistics_lines.h"

#include "platform/fmt/fmt.h"

namespace viewer {

std::string statisticsReportHeader() {
    // The doubled percent signs give a single literal percent sign in the formatted text.
    return fmt::Fmt("KD factor\tMinimum\t5%% value\tAverage\t95%% value\t99%% value\tMaximum");
}

std::string statisticsReportLine(const std::string& label, const ColumnStatistics& s) {
    return fmt::Fmt("%s\t%f\t%f\t%f\t%f\t%f\t%f", label, s.min, s.q05, s.q50, s.q95, s.q99, s.max);
}

std::string statisticsTableRow(const std::string& label, const ColumnStatistics& s) {
    return fmt::Fmt("%s\033p100l%f\033p200l%f\033p300l%f\033p400l%f\033p500l%f\033p600l%f", label, s.min, s.q05, s.q50,
                    s.q95, s.q99, s.max);
}

std::string statisticsTableHeading() {
    std::string heading = statisticsReportHeader();
    int column = 0;
    // Each tab becomes an escape code at the next multiple of 100, so the header's six tabs land
    // at 100 to 600 like a row's columns. The search resumes at the replaced position, and the
    // inserted code holds no tab.
    for (size_t tab = heading.find('\t'); tab != std::string::npos; tab = heading.find('\t', tab)) {
        column += 100;
        heading.replace(tab, 1, fmt::Fmt("\033p%il", column));
    }
    return heading;
}

}  // namespace viewer
