/*
 * Resolves a symbolic link and the folder holding its name fully, and reports whether the link's
 * target lies outside that folder.
 */
#include "platform/fileio/link_leaving_folder.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/fileio/paths.h"

namespace fileio {

bool LeavesItsFolder(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (ec) return false;
    const std::string folder = folderOf(path);
    const std::filesystem::path home = std::filesystem::canonical(folder.empty() ? "." : folder, ec);
    // A folder that cannot be resolved counts as left.
    if (ec) return true;
    // Under the folder: the folder's parts are the target's first parts.
    auto t = target.begin();
    // Components are compared, not text, so a home of /a/b does not hold /a/bc/x.
    for (auto h = home.begin(); h != home.end(); ++h, ++t)
        if (t == target.end() || *t != *h) return true;
    return false;
}

}  // namespace fileio
