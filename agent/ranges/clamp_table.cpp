/*
 * Parses the clamp table into clamps, each with a nominal current and a name. The first bad line
 * makes the whole result Malformed, with no clamps and a message that gives the file, the line
 * number and the reason. readClampTable reads lines until an empty line, the end or a failure,
 * then hands them to parseClampTable. A file that cannot be opened yields a default table, whose
 * status is Missing.
 */
#include "agent/ranges/clamp_table.h"

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"

namespace agent {
namespace {

constexpr long kMaxNominal = 100000;
constexpr long kMaxLineLength = 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool parseClampLine(const std::string& line, ClampEntry& entry, std::string& reason) {
    const size_t tab = line.find('\t');
    const std::string number = tab == std::string::npos ? line : line.substr(0, tab);
    size_t at = 0;
    while (at < number.size() && number[at] == ' ') ++at;
    // digits marks where the digits begin, after any leading spaces; if at has not moved past it,
    // no digit followed.
    const size_t digits = at;
    long nominal = 0;
    // The loop stops once nominal exceeds kMaxNominal, so a long digit run cannot overflow the
    // long; e.g. "999999" stops at 999999 and is refused below.
    while (at < number.size() && number[at] >= '0' && number[at] <= '9' && nominal <= kMaxNominal)
        nominal = nominal * 10 + (number[at++] - '0');
    if (at == digits) {
        reason = "no nominal current";
        return false;
    }
    if (nominal < 1 || nominal > kMaxNominal) {
        reason = "the nominal current lies outside 1 to 100000 A";
        return false;
    }
    // Only a line with a tab is checked for stray text: blanks may follow the number there.
    // Without a tab, "20 Clamp" gives 20 A named "20 Clamp".
    if (tab != std::string::npos) {
        while (at < number.size() && isBlank(number[at])) ++at;
        if (at != number.size()) {
            reason = "other text before the tab";
            return false;
        }
    }
    const std::string name = tab == std::string::npos ? line : line.substr(tab + 1);
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            reason = "a control character in the name";
            return false;
        }
    entry.name = name;
    entry.nominal = static_cast<float>(nominal) * 1.0f;
    return true;
}

ClampTable parseClampTable(const std::vector<std::string>& lines) {
    ClampTable table;
    table.status = ClampTable::Ok;
    for (size_t i = 0; i < lines.size() && !lines[i].empty(); ++i) {
        ClampEntry entry;
        std::string reason;
        if (!parseClampLine(lines[i], entry, reason)) {
            table.status = ClampTable::Malformed;
            table.clamps.clear();
            // Clamps already parsed are dropped, so a Malformed table holds none; the line number
            // in the message counts from 1.
            table.error = fmt::Fmt("%s, line %i: %s", kClampTableName, static_cast<int>(i + 1), reason);
            return table;
        }
        table.clamps.push_back(std::move(entry));
    }
    return table;
}

ClampTable readClampTable(const std::string& path) {
    const int file = fileio::OpenFile(path, fileio::VAL_READ_ONLY, fileio::VAL_OPEN_AS_IS, fileio::VAL_ASCII);
    if (file < 0) return ClampTable{};
    std::vector<std::string> lines;
    std::string line;
    long n = 0;
    // An empty line ends the table like the end of the file.
    while ((n = fileio::ReadLine(file, line, kMaxLineLength + 1)) > 0 && n <= kMaxLineLength) lines.push_back(line);
    fileio::ReleaseFile(file);
    // A return of -2 is reported as unreadable. A line over 1024 characters leaves n above the
    // limit. The line named is the one after the lines kept.
    if (n == -2 || n > kMaxLineLength) {
        ClampTable table;
        table.status = ClampTable::Malformed;
        table.error = fmt::Fmt("%s, line %i: %s", kClampTableName, static_cast<int>(lines.size() + 1),
                               n == -2 ? "cannot be read" : "the line is too long");
        return table;
    }
    return parseClampTable(lines);
}

std::string clampTablePath() { return fileio::joinPath(fileio::programFolder(), kClampTableName); }

}  // namespace agent
