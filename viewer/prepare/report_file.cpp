/*
 * Builds a result view's report file name from the project's base name and the panel and control
 * numbers, and writes the lines as one text. A failed write removes any file of that name and
 * tells the user why.
 */
#include "viewer/prepare/report_file.h"

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "viewer/writes/write_failures.h"

namespace viewer {

std::string ReportFileName(const std::string& projectPath, int panel, int control) {
    return fmt::Fmt("%s_%i_%i.tmp", fileio::headerBaseName(projectPath), panel, control);
}

bool WriteReportFile(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    // Every line, the last one too, ends in CR LF, so an empty list writes zero bytes.
    for (const auto& line : lines) text += line + "\r\n";
    if (fileio::WriteWholeFile(path, text.data(), text.size())) return true;
    const writer::WriteFailure failure = writer::lastFailureOf(path);
    // An earlier evaluation's report must not pass for this one's.
    fileio::RemoveIfExists(path);
    reportWriteFailure(failure);
    return false;
}

}  // namespace viewer
