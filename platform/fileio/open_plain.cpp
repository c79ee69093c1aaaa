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

namespace detail {

namespace {

bool fitsOpens(const struct stat& st, Opens opens) {
    return S_ISREG(st.st_mode) || (opens == Opens::PlainFileOrFolder && S_ISDIR(st.st_mode));
}

}  // namespace

int openWithoutBlocking(const std::string& path, int flags, Opens opens, struct stat* stat) {
    struct stat st {};
    // What is there already and does not fit sees no open at all (a device
    // may act on one); the fstat below covers what came since.
    const int looked = (flags & O_NOFOLLOW) ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
    if (looked == 0 && !fitsOpens(st, opens)) {
        failWith(kNotPlainFile);
        return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A link refused by O_NOFOLLOW, or a FIFO opened to be written that
        // no one reads.
        failWith(errno == ELOOP || errno == ENXIO ? kNotPlainFile : errno);
        return -1;
    }
    const bool fits = ::fstat(fd, &st) == 0 && fitsOpens(st, opens);
    if (!fits || ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        failWith(fits ? errno : kNotPlainFile);
        ::close(fd);
        return -1;
    }
    if (stat) *stat = st;
    return fd;
}

}  // namespace detail

int OpenPlainFile(const std::string& path, FileType type, LinkReach reach) {
    struct stat st {};
    // What is no plain file is told as such first, wherever a link to it lies.
    const int fd = detail::openWithoutBlocking(path, O_RDONLY, detail::Opens::PlainFile, &st);
    if (fd < 0) return -1;
    if (reach == LinkReach::OwnFolder && LeavesItsFolder(path)) {
        ::close(fd);
        detail::failWith(detail::kLeavesFolder);
        return -1;
    }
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
