#include <cstdint>
#include <vector>

#include "agent/logger/logger_projects.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/lists.h"
#include "shared/byte_order.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/time_text.h"

namespace agent {
namespace {

// The escape that opens every column. A path holding ESC would cut headerPathOfLine short, which
// is why projectLine refuses control characters.
constexpr const char* kColumn = "\033p";

struct Stamp {
    int32_t date = 0, time = 0;
};

// The date and time words at the start of a file; nothing when it is missing or shorter.
std::optional<Stamp> leadingStamp(const std::string& path) {
    const int f = fileio::OpenPlainFile(path);
    if (f < 0) return std::nullopt;
    uint8_t bytes[8] = {};
    const long n = fileio::ReadFile(f, bytes, 8);
    // The file is closed before the length is judged. A short read or a failed close both give
    // nothing. The first word is the date, the second the time.
    if (fileio::CloseFile(f) < 0 || n != 8) return std::nullopt;
    return Stamp{kd::getI32(bytes), kd::getI32(bytes + 4)};
}

bool holdsControlCharacter(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

}  // namespace

ProjectColumns projectColumns(int listWidth) {
    // The path takes the most room; a date, a time and the status each keep
    // what their widest text needs.
    return {listWidth * 230 / 600, listWidth * 305 / 600, listWidth * 375 / 600, listWidth * 450 / 600,
            listWidth * 525 / 600};
}

std::string projectListHeading(const std::string& title, int listWidth) {
    const ProjectColumns c = projectColumns(listWidth);
    // The heading names only the start date, last date and status columns; the two time columns
    // have no heading of their own.
    return fmt::Fmt("%s\033p%ilStart\033p%ilLast activity\033p%ilStatus", title, c.startDate, c.lastDate, c.status);
}

std::optional<std::string> projectLine(const std::string& headerPath, int listWidth) {
    if (holdsControlCharacter(headerPath)) return std::nullopt;
    const std::string base = fileio::headerBaseName(headerPath);
    const std::optional<Stamp> start = leadingStamp(kd::numberedFile(base, 0, kd::kIntervalExt));
    if (!start) return std::nullopt;
    // Without a readable activity file, the last activity repeats the start stamp.
    const Stamp activity = leadingStamp(kd::activityFile(base)).value_or(*start);
    const ProjectColumns c = projectColumns(listWidth);
    std::string line =
        fmt::Fmt("%s\033p%il%s\033p%il%s", headerPath, c.startDate,
                 kd::LongRVT2Date(start->date, kd::kAgentDateSeparator), c.startTime, kd::LongRVT2Time(start->time));
    line =
        fmt::Fmt("%s\033p%il%s\033p%il%s", line, c.lastDate, kd::LongRVT2Date(activity.date, kd::kAgentDateSeparator),
                 c.lastTime, kd::LongRVT2Time(activity.time));
    // Only a counter value of exactly 1 shows "running"; any other value shows "stopped".
    const char* status = kd::readHeaderCounter(headerPath, kd::HeaderCounter::RunningStatus) == 1 ? "%s\033p%ilrunning"
                                                                                                  : "%s\033p%ilstopped";
    return fmt::Fmt(status, line, c.status);
}

int InsertProjectProperties(int panel, int control, int position, int value, const std::string& headerPath) {
    int width = 0;
    ui::GetCtrlAttribute(panel, control, ui::ATTR_WIDTH, width);
    const std::optional<std::string> line = projectLine(headerPath, width);
    // Nothing is inserted when the line cannot be built; otherwise 0 is returned.
    if (!line) return -1;
    ui::InsertListItem(panel, control, position, *line, value);
    return 0;
}

int listLoggerProjects(int panel, int control, const std::string& folder) {
    int count = 0;
    for (const std::string& name : fileio::ListFiles(folder, "*.hdr"))
        if (InsertProjectProperties(panel, control, count, count, fileio::joinPath(folder, name)) == 0) ++count;
    return count;
}

std::string headerPathOfLine(const std::string& line) {
    const size_t end = line.find(kColumn);
    // A line without any column escape is returned whole as the path.
    return end == std::string::npos ? line : line.substr(0, end);
}

bool lineSaysRunning(const std::string& line) {
    // Only the text after the last escape is searched, so a path containing "running" does not
    // make a stopped line count as running.
    const size_t last = line.rfind(kColumn);
    if (last == std::string::npos) return false;
    return fileio::findPatternNoCase(line.substr(last), "running") >= 0;
}

}  // namespace agent
