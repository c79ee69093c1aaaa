/*
 * Mounts a tmpfs of the requested size on the folder while the object lives. A refused mount
 * leaves mounted() false and keeps strerror's text for why(). The destructor unmounts only what
 * was mounted.
 */
#include "tests/support/small_disk.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace kdtest {

SmallDisk::SmallDisk(std::string folder, const std::string& size) : folder_(std::move(folder)) {
    std::error_code ec;
    // Errors here are dropped: a folder that cannot be made shows up as the mount's failure
    // reason.
    std::filesystem::create_directories(folder_, ec);
    const std::string options = "size=" + size;
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0)
        mounted_ = true;
    else
        why_ = std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    // MNT_DETACH lets the unmount go ahead even while files on the tmpfs are still open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

}  // namespace kdtest
