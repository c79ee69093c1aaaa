#include "platform/fileio/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/fileio/fileio.h"
#include "platform/fileio/handle_table.h"

namespace fileio {
namespace {

// The holder before removes the lock file as it lets go: a lock taken on
// the file it removed holds nothing, so the name must still lead to it.
bool stillNamed(int fd, const std::string& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(std::string path) : path_(std::move(path)) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = detail::openWithoutBlocking(path_, O_RDWR | O_CREAT | O_NOFOLLOW, detail::Opens::PlainFile);
        if (fd < 0) {
            reason_ = LastErrorReason();
            return;
        }
        int r;
        do r = ::flock(fd, LOCK_EX | LOCK_NB);
        while (r != 0 && errno == EINTR);
        if (r != 0) {
            heldElsewhere_ = errno == EWOULDBLOCK;
            detail::failWith(errno);
            reason_ = heldElsewhere_ ? kHeldElsewhereReason : LastErrorReason();
            ::close(fd);
            return;
        }
        if (stillNamed(fd, path_)) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
    reason_ = kHeldElsewhereReason;
    heldElsewhere_ = true;
}

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      heldElsewhere_(other.heldElsewhere_),
      reason_(std::move(other.reason_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
        heldElsewhere_ = other.heldElsewhere_;
        reason_ = std::move(other.reason_);
    }
    return *this;
}

// Removed while still locked, so that nobody takes the lock of a file
// that is about to lose its name without seeing so.
void FileLock::release() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

}  // namespace fileio
