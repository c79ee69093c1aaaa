#include "shared/non_plain_project_file.h"

#include "platform/fileio/fileio.h"
#include "platform/fileio/link_leaving_folder.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "shared/working_files.h"

namespace kd {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Whether the rest of a file name after the project's name makes it one of the
// project's files rather than one of a project whose name only starts alike.
bool ownRest(const std::string& rest) {
    if (rest.empty()) return false;
    if (rest[0] == '.' || rest[0] == '_') return true;
    return isWorkingFileSuffix(rest) || (rest.find('_') == std::string::npos && endsWith(rest, ".bin"));
}

}  // namespace

std::string specialProjectFile(const std::string& base) {
    const std::string folder = fileio::folderOf(base);
    const size_t sep = base.find_last_of("/\\");
    const std::string name = sep == std::string::npos ? base : base.substr(sep + 1);
    if (name.empty()) return {};
    const auto own = [&](const std::string& file) {
        return file.compare(0, name.size(), name) == 0 && ownRest(file.substr(name.size()));
    };
    for (const std::string& file : fileio::ListSpecialFiles(folder, name + "*"))
        if (own(file)) return fileio::joinPath(folder, file);
    for (const std::string& file : fileio::ListFiles(folder, name + "*"))
        if (own(file) && fileio::LeavesItsFolder(fileio::joinPath(folder, file))) return fileio::joinPath(folder, file);
    return {};
}

std::string damagedProjectText(const std::string& file) {
    // A link to a device is told as what it leads to.
    const bool leaves = !fileio::IsSpecialFile(file) && fileio::LeavesItsFolder(file);
    const char* what = leaves ? fileio::kLeavesFolderReason : fileio::kNotPlainFileReason;
    return fmt::Fmt("%s is %s; the project is damaged", file, what);
}

}  // namespace kd
