#include "platform/fileio/reuse_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fileio/handle_table.h"

namespace fileio {
namespace {

bool plainWithOneLink(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_nlink == 1; }

}  // namespace

int OpenFileForReuse(const std::string& path, FileType type) {
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0) {
        detail::failWith(errno);
        return -1;
    }
    if (!plainWithOneLink(named)) {
        detail::failWith(detail::kNotPlainFile);
        return -1;
    }
    // The name may have been replaced since the look: the open neither follows
    // a link nor waits on a FIFO, and the file opened must be the one seen.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        detail::failWith(errno);
        return -1;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !plainWithOneLink(opened) || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino) {
        ::close(fd);
        detail::failWith(detail::kNotPlainFile);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        detail::failWith(errno);
        ::close(fd);
        return -1;
    }
    return detail::registerHandle(fd, type, path, -1);
}

}  // namespace fileio
