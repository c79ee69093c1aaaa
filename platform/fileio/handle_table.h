#pragma once
// The file layer's own bookkeeping, shared by its files that open their
// descriptors in their own way: handles for those descriptors, and the
// failure LastErrorReason() tells.
#include <sys/stat.h>

#include <string>

#include "platform/fileio/fileio.h"

namespace fileio::detail {

// Stands in for an errno when a path is there but is no plain file.
inline constexpr int kNotPlainFile = -1;
// The same when the name is a link to a file outside its folder.
inline constexpr int kLeavesFolder = -2;

// Takes over fd as a run-time handle. Reads through it end at readLimit bytes
// from the start of the file when readLimit is not negative.
int registerHandle(int fd, FileType type, const std::string& path, long long readLimit);
// The descriptor behind a handle, or -1.
int descriptorOf(int handle);
// Records e (an errno, or kNotPlainFile) as this thread's last failure.
void failWith(int e);

// What a descriptor opened by openWithoutBlocking may stand for.
enum class Opens { PlainFile, PlainFileOrFolder };
// Opens path with flags (O_CLOEXEC and O_NONBLOCK added) and keeps the
// descriptor only when it is what opens allows, with O_NONBLOCK cleared
// again: a FIFO or a device planted at the name never holds the open up
// (a FIFO without a writer would block it for ever). The descriptor, or -1
// with the failure recorded (kNotPlainFile for anything else at path, a link
// too when flags hold O_NOFOLLOW). stat, when given, receives its fstat.
int openWithoutBlocking(const std::string& path, int flags, Opens opens, struct stat* stat = nullptr);

// Keeps the failure recorded when the object is made, so that the clean-up
// after a failure cannot replace its reason.
class KeptFailure {
public:
    KeptFailure();
    ~KeptFailure();
    KeptFailure(const KeptFailure&) = delete;
    KeptFailure& operator=(const KeptFailure&) = delete;

private:
    int error_, errno_;
};

}  // namespace fileio::detail
