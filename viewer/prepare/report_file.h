#pragma once
// The text file of one result view: "<base>_<panel>_<control>.tmp", lines
// ended by CR LF, single-byte Latin-1 text.
#include <string>
#include <vector>

namespace viewer {

// The panel and control whose numbers name an evaluation's report file; the
// windows' resource ids take these numbers over, so both name one file.
struct ReportView {
    int panel;
    int control;
};
inline constexpr ReportView kDipsReport{1, 2};
inline constexpr ReportView kENProtocolReport{2, 2};

std::string ReportFileName(const std::string& projectPath, int panel, int control);

// Creates the file anew with these lines (under a temporary name, renamed
// when whole). False when it could not be written whole: the user is told
// which file and why, and an earlier report of that name is removed.
bool WriteReportFile(const std::string& path, const std::vector<std::string>& lines);

}  // namespace viewer
