/*
 * Runs files through integer handles. Each descriptor is registered in a mutex-guarded table, and
 * every operation copies its entry out under the lock, then works on the descriptor without
 * holding it. Failures are recorded per thread as an errno plus a mapped error code, which
 * GetFmtIOError and LastErrorReason read back. Process-wide switches can cap the bytes writes pass
 * and make syncs or truncates fail. Successful syncs are reported to an optional observer.
 * Whole-file writes and copies go through PartFile, which is committed only when every byte was
 * written.
 */
#include "platform/fileio/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "platform/fileio/handle_table.h"
#include "platform/fileio/link_leaving_folder.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/part_file.h"
#include "platform/fileio/paths.h"

namespace fileio {

using detail::failWith;

namespace {

struct OpenEntry {
    int fd;
    FileType type;
    long long readLimit = -1;  // bytes from the start that reads may reach; -1: no limit
};

std::mutex tableMutex;
std::map<int, OpenEntry> table;
std::map<int, std::string> tablePaths;  // apart from the entries, so reads and writes copy no name

std::mutex observerMutex;
SyncObserver syncObserver;
// Counts up from 1 and is never decreased, so a closed handle's number is not handed out again and
// a stale handle fails lookup with EBADF.
int nextHandle = 1;
// Per thread, so one thread's failure does not replace the reason another thread reads.
thread_local int lastError = 0;
thread_local int lastErrno = 0;
// Bytes WriteFile may still write, or -1 for no limit.
std::atomic<long long> writeAllowance{-1};
std::atomic<bool> syncsFail{false};
std::atomic<bool> truncatesFail{false};

int errorFromErrno(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return kFileNotFound;
    case EBADF:
        return kBadHandle;
    case ENOMEM:
        return kNoMemory;
    case EEXIST:
        return kFileExists;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return kAccessDenied;
    case EINVAL:
        return kInvalidArgument;
    case EMFILE:
    case ENFILE:
        return kTooManyFiles;
    case ENOSPC:
    case EDQUOT:
        return kDiskFull;
    case ENAMETOOLONG:
        return kNameTooLong;
    // The two internal codes map to access denied here, while LastErrorReason gives each its own
    // text.
    case detail::kNotPlainFile:
    case detail::kLeavesFolder:
        return kAccessDenied;
    default:
        return kGeneralIo;
    }
}

// Opens a file to write: a link, a folder or a special file at path is
// refused, never followed nor opened, so a name planted in a project folder
// cannot turn the write onto another file or a device.
int openToWrite(const std::string& path, int flags) {
    return detail::openWithoutBlocking(path, flags | O_CREAT | O_NOFOLLOW, detail::Opens::PlainFile);
}

bool lookup(int handle, OpenEntry& out) {
    std::lock_guard<std::mutex> lock(tableMutex);
    auto it = table.find(handle);
    if (it == table.end()) {
        failWith(EBADF);
        return false;
    }
    out = it->second;
    return true;
}

}  // namespace

namespace detail {

void failWith(int e) {
    lastErrno = e;
    lastError = errorFromErrno(e);
}

int registerHandle(int fd, FileType type, const std::string& path, long long readLimit) {
    std::lock_guard<std::mutex> lock(tableMutex);
    int h = nextHandle++;
    table[h] = {fd, type, readLimit};
    tablePaths[h] = path;
    return h;
}

}  // namespace detail

int OpenFile(const std::string& path, Access access, Action action, FileType type) {
    int fd;
    if (access == VAL_READ_ONLY) {
        fd = detail::openWithoutBlocking(path, O_RDONLY, detail::Opens::PlainFile);
    } else {
        // VAL_OPEN_AS_IS neither truncates nor appends; only writable opens go through
        // openToWrite, which adds O_CREAT and O_NOFOLLOW.
        const int flags = (access == VAL_WRITE_ONLY ? O_WRONLY : O_RDWR) | (action == VAL_TRUNCATE ? O_TRUNC : 0) |
                          (action == VAL_APPEND ? O_APPEND : 0);
        fd = openToWrite(path, flags);
    }
    return fd < 0 ? -1 : detail::registerHandle(fd, type, path, -1);
}

namespace detail {

int descriptorOf(int handle) {
    OpenEntry e{};
    return lookup(handle, e) ? e.fd : -1;
}

// Saves the thread's last failure and restores it when destroyed, so cleanup steps in between
// cannot replace the first failure's reason.
KeptFailure::KeptFailure() : error_(lastError), errno_(lastErrno) {}

KeptFailure::~KeptFailure() {
    lastError = error_;
    lastErrno = errno_;
}

}  // namespace detail

namespace {

int closeHandle(int handle) {
    int fd;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        auto it = table.find(handle);
        if (it == table.end()) {
            failWith(EBADF);
            return -1;
        }
        fd = it->second.fd;
        // The entry is erased before close, so the handle is invalid even when close fails.
        table.erase(it);
        tablePaths.erase(handle);
    }
    // The descriptor is gone even when close reports an error (EINTR too), so
    // it is never closed twice.
    if (::close(fd) == 0) return 0;
    failWith(errno);
    return -1;
}

}  // namespace

int CloseFile(int handle) { return closeHandle(handle); }

void ReleaseFile(int handle) { closeHandle(handle); }

namespace {

// The bytes a read of count may take before the entry's read limit; -1 when
// the position can not be told.
long long readableBytes(const OpenEntry& e, long long count) {
    // Example: limit 100, position 90, count 50 gives 10; a position of 120 clamps to 0, which
    // reads as end of file.
    if (e.readLimit < 0) return count;
    const off_t at = ::lseek(e.fd, 0, SEEK_CUR);
    if (at < 0) {
        failWith(errno);
        return -1;
    }
    return std::clamp<long long>(e.readLimit - at, 0, count);
}

}  // namespace

long ReadFile(int handle, void* buffer, long count) {
    OpenEntry e{};
    if (!lookup(handle, e) || count < 0) return -1;
    const long long readable = readableBytes(e, count);
    if (readable < 0) return -1;
    count = static_cast<long>(readable);
    long done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = ::read(e.fd, p + done, static_cast<size_t>(count - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            failWith(errno);
            // A failure after some bytes returns those bytes; the error is still recorded.
            return done > 0 ? done : -1;
        }
        if (n == 0) break;
        done += n;
    }
    return done;
}

namespace {

// How much of count bytes the write limit lets through, taken from it.
long allowedBytes(long count) {
    long long left = writeAllowance.load();
    for (;;) {
        if (left < 0) return count;
        const long long take = std::min<long long>(left, count);
        // On failure compare_exchange_weak reloads left, so concurrent writers never take the same
        // allowance twice. Example: left 5, count 8 takes 5 and leaves 0.
        if (writeAllowance.compare_exchange_weak(left, left - take)) return static_cast<long>(take);
    }
}

}  // namespace

long WriteFile(int handle, const void* buffer, long count) {
    OpenEntry e{};
    if (!lookup(handle, e) || count < 0) return -1;
    const long allowed = allowedBytes(count);
    long done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < allowed) {
        ssize_t n = ::write(e.fd, p + done, static_cast<size_t>(allowed - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            failWith(errno);
            return -1;
        }
        done += n;
    }
    // A write cut short by the allowance reports ENOSPC and -1, although the allowed bytes are
    // already in the file.
    if (done < count) {
        failWith(ENOSPC);
        return -1;
    }
    return done;
}

int TruncateFile(int handle, long long size) {
    OpenEntry e{};
    if (!lookup(handle, e)) return -1;
    if (truncatesFail) {
        failWith(EROFS);
        return -1;
    }
    int r;
    do r = ::ftruncate(e.fd, static_cast<off_t>(size));
    while (r != 0 && errno == EINTR);
    // The position moves to the new size, so the next write continues at the end instead of
    // leaving a gap.
    if (r != 0 || ::lseek(e.fd, static_cast<off_t>(size), SEEK_SET) < 0) {
        failWith(errno);
        return -1;
    }
    return 0;
}

long long SetFilePtr(int handle, long long offset, Origin origin) {
    OpenEntry e{};
    if (!lookup(handle, e)) return -1;
    // Any origin other than start or current counts from the end.
    int whence = origin == VAL_FROM_START ? SEEK_SET : origin == VAL_FROM_CURRENT ? SEEK_CUR : SEEK_END;
    off_t r = ::lseek(e.fd, offset, whence);
    if (r < 0) {
        failWith(errno);
        return -1;
    }
    return r;
}

long ReadLine(int handle, std::string& text, long maxChars) {
    OpenEntry e{};
    text.clear();
    // Returns -2 on error and -1 at end of file with nothing read. Reads one byte at a time, so
    // the position ends just past the newline.
    if (!lookup(handle, e)) return -2;
    // LLONG_MAX leaves the read limit as the only bound.
    long long readable = readableBytes(e, LLONG_MAX);
    if (readable < 0) return -2;
    bool any = false;
    char c;
    while (readable > 0) {
        ssize_t n = ::read(e.fd, &c, 1);
        if (n < 0) {
            if (errno == EINTR) continue;
            failWith(errno);
            return -2;
        }
        if (n == 0) break;
        --readable;
        any = true;
        if (c == '\n') break;
        // Carriage returns are dropped; characters past maxChars are consumed but discarded, and
        // the result counts only the kept ones.
        if (c != '\r' && static_cast<long>(text.size()) < maxChars) text.push_back(c);
    }
    if (!any) return -1;
    return static_cast<long>(text.size());
}

long WriteLine(int handle, const std::string& text) {
    OpenEntry e{};
    if (!lookup(handle, e)) return -1;
    // ASCII files end lines with CR LF, others with LF.
    std::string line = text + (e.type == VAL_ASCII ? "\r\n" : "\n");
    return WriteFile(handle, line.data(), static_cast<long>(line.size()));
}

namespace {

void reportSynced(const std::string& path) {
    SyncObserver observer;
    {
        std::lock_guard<std::mutex> lock(observerMutex);
        // The observer is copied under the lock and called outside it, so an observer may call
        // SetSyncObserver without deadlock.
        observer = syncObserver;
    }
    if (observer) observer(path);
}

int syncDescriptor(int fd, const std::string& path) {
    if (syncsFail) {
        failWith(EIO);
        return -1;
    }
    int r;
    do r = ::fdatasync(fd);
    while (r != 0 && errno == EINTR);
    if (r != 0) {
        failWith(errno);
        return -1;
    }
    reportSynced(path);
    return 0;
}

}  // namespace

int SyncFile(int handle) {
    OpenEntry e{};
    if (!lookup(handle, e)) return -1;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        // The name is kept apart from the entry and read under the lock only here.
        path = tablePaths[handle];
    }
    return syncDescriptor(e.fd, path);
}

int SyncPath(const std::string& path) {
    // An empty path syncs the current folder.
    const int fd = detail::openWithoutBlocking(path.empty() ? "." : path, O_RDONLY, detail::Opens::PlainFileOrFolder);
    if (fd < 0) return -1;
    const int r = syncDescriptor(fd, path);
    ::close(fd);
    return r;
}

int SyncFileSystemOf(const std::vector<std::string>& paths) {
    if (paths.empty()) return 0;
    const int fd = detail::openWithoutBlocking(paths.front(), O_RDONLY, detail::Opens::PlainFileOrFolder);
    if (fd < 0) return -1;
    // Only the first path is opened, and its whole file system is synced; every path is then
    // reported as synced.
    const int r = syncsFail ? -1 : ::syncfs(fd);
    if (r != 0) failWith(syncsFail ? EIO : errno);
    ::close(fd);
    if (r != 0) return -1;
    for (const std::string& path : paths) reportSynced(path);
    return 0;
}

void SetSyncObserver(SyncObserver observer) {
    std::lock_guard<std::mutex> lock(observerMutex);
    syncObserver = std::move(observer);
}

int GetFmtIOError() { return lastError; }

std::string LastErrorReason() {
    if (lastErrno == detail::kNotPlainFile) return kNotPlainFileReason;
    if (lastErrno == detail::kLeavesFolder) return kLeavesFolderReason;
    if (lastErrno == 0) return IoErrorText(lastError);
    char text[256];
    // This is the GNU form of strerror_r, which returns a pointer to the text, not a status.
    return ::strerror_r(lastErrno, text, sizeof text);
}

// Any negative value means no limit.
void LimitWrites(long long bytes) { writeAllowance = bytes < 0 ? -1 : bytes; }

void FailSyncs(bool fail) { syncsFail = fail; }

void FailTruncates(bool fail) { truncatesFail = fail; }

const char* IoErrorText(int code) {
    static const char* texts[] = {"File not found",      "General I/O error", "Bad file handle",  "Insufficent memory",
                                  "File already exists", "Access denied",     "Invalid argument", "Too many open files",
                                  "Disk full",           "File name too long"};
    // Codes 1 to 10 index the texts; any other code gives an empty string.
    return code >= 1 && code <= 10 ? texts[code - 1] : "";
}

bool FileExists(const std::string& path, long long* size) {
    struct stat st {};
    const bool found = ::stat(path.c_str(), &st) == 0;
    if (!found || !S_ISREG(st.st_mode)) {
        // Anything at the name that is not a regular file records EISDIR, and size becomes -1.
        failWith(found ? EISDIR : errno);
        if (size) *size = -1;
        return false;
    }
    if (size) *size = st.st_size;
    return true;
}

int DeleteFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) {
        failWith(errno);
        return -1;
    }
    return 0;
}

// Returns 0 when no regular file is there; a folder or other non-regular entry is left untouched.
int RemoveIfExists(const std::string& path) { return FileExists(path) ? DeleteFile(path) : 0; }

int CopyFile(const std::string& from, const std::string& to) {
    return CopyFile(from, to, [](long long) { return true; });
}

int CopyFile(const std::string& from, const std::string& to, const std::function<bool(long long copied)>& goOn) {
    const int source = OpenFile(from, VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_BINARY);
    if (source < 0) return -1;
    PartFile target(to, VAL_BINARY);
    std::vector<char> chunk(kCopyChunkBytes);
    long long copied = 0;
    bool stopped = false;
    // n starts at -1 when the part file did not open, which skips the loop and leads to a discard.
    long n = target.isOpen() ? 1 : -1;
    while (n > 0) {
        n = ReadFile(source, chunk.data(), static_cast<long>(chunk.size()));
        if (n > 0 && WriteFile(target.handle(), chunk.data(), n) != n) n = -1;
        if (n <= 0) break;
        copied += n;
        if (!goOn(copied)) {
            stopped = true;
            break;
        }
    }
    ReleaseFile(source);
    // Only a clean end of file leaves n at 0. A read or write failure, or a stop asked for by
    // goOn, discards the part file, so the target is never left half written.
    if (n != 0) {
        target.discard();
        return stopped ? kCopyStopped : -1;
    }
    return target.commit() ? 0 : -1;
}

int RenameFile(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        failWith(errno);
        return -1;
    }
    return 0;
}

int MakeDir(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An existing folder counts as success.
    return ec ? -1 : 0;
}

bool IsWritable(const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes) {
    bytes.clear();
    // The project's files are read through the bounded reads; what is read
    // whole is the programs' own settings and labels.
    int h = OpenPlainFile(path, VAL_BINARY, LinkReach::AnyFolder);
    if (h < 0) return false;
    unsigned char chunk[65536];
    long n;
    while ((n = ReadFile(h, chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    ReleaseFile(h);
    // The loop ends on 0 at end of file or on -1 after an error; only a clean end returns true.
    return n == 0;
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size) {
    PartFile file(path, VAL_BINARY);
    if (!file.isOpen()) return false;
    if (WriteFile(file.handle(), data, static_cast<long>(size)) != static_cast<long>(size)) {
        file.discard();
        return false;
    }
    return file.commit();
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        std::error_code fec;
        // Entries whose type cannot be read, and anything that is not a regular file, are skipped;
        // errors opening the folder give an empty list.
        if (!entry.is_regular_file(fec)) continue;
        std::string name = entry.path().filename().string();
        if (wildcardMatch(pattern, name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool GetDiskSpace(const std::string& path, uint64_t& freeBytes, uint64_t& totalBytes) {
    struct statvfs sv {};
    if (::statvfs(path.empty() ? "." : path.c_str(), &sv) != 0) return false;
    // f_bavail counts the blocks open to unprivileged users, so free space can be less than total
    // minus used.
    freeBytes = static_cast<uint64_t>(sv.f_bavail) * sv.f_frsize;
    totalBytes = static_cast<uint64_t>(sv.f_blocks) * sv.f_frsize;
    return true;
}

}  // namespace fileio
