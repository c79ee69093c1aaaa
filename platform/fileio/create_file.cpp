#include "platform/fileio/create_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fileio/handle_table.h"

namespace fileio {

int CreateNewFile(const std::string& path, FileType type) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(path.c_str()) != 0) {
        detail::failWith(errno);
        return -1;
    }
    // O_EXCL also refuses a link planted again since the unlink, even one
    // whose target does not exist.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        detail::failWith(errno);
        return -1;
    }
    return detail::registerHandle(fd, type, path, -1);
}

}  // namespace fileio
