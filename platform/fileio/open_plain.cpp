#include "platform/fileio/open_plain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/fileio/handle_table.h"
#include "platform/fileio/link_leaving_folder.h"
#include "platform/fileio/paths.h"

namespace fileio {

int OpenPlainFile(const std::string& path, FileType type) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        detail::failWith(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        detail::failWith(detail::kNotPlainFile);
        return -1;
    }
    if (LeavesItsFolder(path)) {
        detail::failWith(detail::kLeavesFolder);
        return -1;
    }
    // Without blocking: the name may have become a FIFO since the look above,
    // whose open would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        detail::failWith(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        detail::failWith(detail::kNotPlainFile);
        ::close(fd);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return detail::registerHandle(fd, type, path, static_cast<long long>(st.st_size));
}

bool IsSpecialFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::vector<std::string> ListSpecialFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        std::string name = entry.path().filename().string();
        if (!wildcardMatch(pattern, name)) continue;
        std::error_code fec;
        // A dangling link is nothing at all, as it is to an open.
        if (entry.exists(fec) && !entry.is_regular_file(fec)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace fileio
