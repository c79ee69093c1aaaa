/*
 * Writes, removes and reads the one-line refusal note at a drive's root, all three through the
 * path notePath builds.
 */
#include "shared/logger_refusal.h"

#include <vector>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"

namespace kd {
namespace {

std::string notePath(const std::string& drive) { return fileio::joinPath(drive, kLoggerRefusalFile); }

}  // namespace

bool writeLoggerRefusal(const std::string& drive, const std::string& note) {
    // Cutting the note to kLoggerRefusalMaxBytes - 1 characters leaves room for the newline, so
    // the whole line fits in what readLoggerRefusal reads.
    const std::string line = note.substr(0, kLoggerRefusalMaxBytes - 1) + "\n";
    return fileio::WriteWholeFile(notePath(drive), line.data(), line.size());
}

bool removeLoggerRefusal(const std::string& drive) { return fileio::RemoveIfExists(notePath(drive)) == 0; }

std::optional<std::string> readLoggerRefusal(const std::string& drive) {
    const std::string path = notePath(drive);
    if (!fileio::FileExists(path)) return std::nullopt;
    const int f = fileio::OpenPlainFile(path);
    if (f < 0) return std::nullopt;
    std::vector<char> bytes(static_cast<size_t>(kLoggerRefusalMaxBytes));
    const long n = fileio::ReadFile(f, bytes.data(), kLoggerRefusalMaxBytes);
    // CloseFile is evaluated first, so the handle is closed even when the read failed.
    if (fileio::CloseFile(f) < 0 || n < 0) return std::nullopt;
    std::string note(bytes.data(), static_cast<size_t>(n));
    // Only the first line is kept; when the bytes read hold no newline, all of them are kept.
    if (const size_t end = note.find('\n'); end != std::string::npos) note.resize(end);
    // The drive is the logger's: what it wrote is shown, never acted upon.
    for (char& c : note)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return note;
}

}  // namespace kd
