#pragma once
// The run-time's file input and output: handle-based binary and text files,
// whole-file operations, listings and disk space, with the run-time's codes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fileio {

enum Access { VAL_READ_WRITE = 0, VAL_READ_ONLY = 1, VAL_WRITE_ONLY = 2 };
enum Action { VAL_TRUNCATE = 0, VAL_APPEND = 1, VAL_OPEN_AS_IS = 2 };
enum FileType { VAL_BINARY = 0, VAL_ASCII = 1 };
enum Origin { VAL_FROM_START = 0, VAL_FROM_CURRENT = 1, VAL_FROM_END = 2 };

// Formatting I/O error codes 1-10, as the run-time reports them.
enum IoError {
    kFileNotFound = 1,
    kGeneralIo = 2,
    kBadHandle = 3,
    kNoMemory = 4,
    kFileExists = 5,
    kAccessDenied = 6,
    kInvalidArgument = 7,
    kTooManyFiles = 8,
    kDiskFull = 9,
    kNameTooLong = 10,
};

// Returns a handle (>= 0) or -1; the reason is then GetFmtIOError() and
// LastErrorReason(). A file opened to be written must be a plain file or
// missing: a link, a folder or a special file at path is refused. Files
// written anew go through PartFile or CreateNewFile instead.
[[nodiscard]] int OpenFile(const std::string& path, Access access, Action action, FileType type);
// 0, or -1: a close can be the first to report that written data did not
// reach the file.
[[nodiscard]] int CloseFile(int handle);
// Closes a file whose close can lose nothing: one that was only read, or one
// about to be removed.
void ReleaseFile(int handle);
// Bytes read (0 at the end), or -1.
long ReadFile(int handle, void* buffer, long count);
// Bytes written, or -1; on -1 a part of the bytes may be in the file.
[[nodiscard]] long WriteFile(int handle, const void* buffer, long count);
// Cuts the file to size bytes and puts the position there; 0, or -1.
[[nodiscard]] int TruncateFile(int handle, long long size);
// New position from the start, or -1.
long long SetFilePtr(int handle, long long offset, Origin origin);
// Reads one line without its CR/LF into text (at most maxChars characters kept);
// returns the kept length, -1 at the end of the file, -2 on error.
long ReadLine(int handle, std::string& text, long maxChars = 1 << 20);
// Writes text and a line end (CR LF for text files, LF for binary ones).
[[nodiscard]] long WriteLine(int handle, const std::string& text);
// Brings what was written through the handle to the disk (its data and size),
// so that a power cut cannot take it; 0, or -1.
[[nodiscard]] int SyncFile(int handle);
// The same for a file or a folder by its path; for a folder, the names of the
// files created in it. 0, or -1.
[[nodiscard]] int SyncPath(const std::string& path);
// Brings many files and folders of one file system to the disk in one go (a
// sync of that whole file system, cheaper than one sync each when they are
// many); each path counts as synced. 0, or -1.
[[nodiscard]] int SyncFileSystemOf(const std::vector<std::string>& paths);
// Called with the path of every file or folder SyncFile or SyncPath brought to
// the disk, on the thread that synced it; an empty function removes it. For
// tests that check what a writer syncs, and when.
using SyncObserver = std::function<void(const std::string& path)>;
void SetSyncObserver(SyncObserver observer);
int GetFmtIOError();
const char* IoErrorText(int code);  // "" outside 1-10
// The system's own words for the last failure on this thread ("No space left
// on device").
std::string LastErrorReason();

// For tests of a full disk: from now on WriteFile writes at most bytes more in
// all, then fails as on a full disk; a write that crosses the limit leaves
// the bytes up to it in the file. A negative limit lifts it.
void LimitWrites(long long bytes);
// For tests of a disk that fails under what was written: while set, every
// sync fails with an input/output error.
void FailSyncs(bool fail);
// For tests of a file system that turned read-only under open files: while
// set, every TruncateFile fails as there ("Read-only file system").
void FailTruncates(bool fail);

// Whole-file operations; 0 on success, negative on failure.
bool FileExists(const std::string& path, long long* size = nullptr);
int DeleteFile(const std::string& path);
int RemoveIfExists(const std::string& path);
// Copies under a temporary name renamed over to when whole (PartFile).
int CopyFile(const std::string& from, const std::string& to);
// The same, calling goOn with the bytes copied so far after each chunk of at
// most kCopyChunkBytes; once it answers false the copy stops, leaves no
// target and returns kCopyStopped.
inline constexpr long kCopyChunkBytes = 1 << 16;
inline constexpr int kCopyStopped = 1;
int CopyFile(const std::string& from, const std::string& to, const std::function<bool(long long copied)>& goOn);
int RenameFile(const std::string& from, const std::string& to);
int MakeDir(const std::string& path);
bool IsWritable(const std::string& folder);
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes);
// Writes the bytes under a temporary name renamed over path when whole
// (PartFile); on false path is as it was.
[[nodiscard]] bool WriteWholeFile(const std::string& path, const void* data, size_t size);

// Names (not paths) of the plain files in folder matching a pattern with * and ?,
// compared without regard to case, sorted.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);

// Free and total bytes of the file system holding path; false when unknown.
bool GetDiskSpace(const std::string& path, uint64_t& freeBytes, uint64_t& totalBytes);

}  // namespace fileio
