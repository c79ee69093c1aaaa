#pragma once
// An exclusive lock held on a lock file for as long as the object lives, so
// that two programs (or two writers of one program) never work on the same
// thing at once. The kernel drops the lock with the process, so a program
// that dies holds nothing; the lock file it leaves is taken again by the next.
#include <string>

namespace fileio {

class FileLock {
public:
    FileLock() = default;
    // Creates the lock file at path when missing (a link or a special file
    // there is refused) and takes its lock without waiting. held() tells
    // whether it could; heldElsewhere() whether another holder has it.
    explicit FileLock(std::string path);
    // Releases the lock and removes the lock file.
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    bool heldElsewhere() const { return heldElsewhere_; }
    const std::string& path() const { return path_; }
    // Why the lock is not held: the system's words, or that another holds it.
    const std::string& reason() const { return reason_; }

private:
    void release();

    std::string path_;
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string reason_;
};

// The reason() of a lock that another holder has.
inline constexpr const char* kHeldElsewhereReason = "held by another program";

}  // namespace fileio
