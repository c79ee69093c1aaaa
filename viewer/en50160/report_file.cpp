/*
 * Names a panel control's report file after the project header's base name and writes a list of
 * lines to a path, each line ended by CR LF.
 */
#include "viewer/en50160/report_file.h"

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"

namespace viewer {

std::string ReportFileName(const std::string& projectPath, int panel, int control) {
    // For panel 2 and control 2 this gives "<base>_2_2.tmp".
    return fmt::Fmt("%s_%i_%i.tmp", fileio::headerBaseName(projectPath), panel, control);
}

bool WriteReportFile(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return fileio::WriteWholeFile(path, text.data(), text.size());
}

}  // namespace viewer
