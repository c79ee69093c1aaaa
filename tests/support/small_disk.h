#pragma once
// Full disks for tests: a small file system of its own (a tmpfs of the given
// size) mounted on a folder for one test and gone with the object, where the
// machine allows a mount (tests skip where it does not); and a disk that
// fills up after so many bytes, or whose syncs fail, through the file layer.
#include <string>

#include "platform/fileio/fileio.h"

namespace kdtest {

// Every write of the process beyond the next bytes fails as on a full disk,
// for the object's life.
struct FullAfter {
    explicit FullAfter(long long bytes) { fileio::LimitWrites(bytes); }
    ~FullAfter() { fileio::LimitWrites(-1); }
    FullAfter(const FullAfter&) = delete;
    FullAfter& operator=(const FullAfter&) = delete;
};

// Every sync of the process fails, for the object's life.
struct FailingSyncs {
    FailingSyncs() { fileio::FailSyncs(true); }
    ~FailingSyncs() { fileio::FailSyncs(false); }
    FailingSyncs(const FailingSyncs&) = delete;
    FailingSyncs& operator=(const FailingSyncs&) = delete;
};

// Every truncation of the process fails as on a file system that turned
// read-only, for the object's life.
struct FailingTruncates {
    FailingTruncates() { fileio::FailTruncates(true); }
    ~FailingTruncates() { fileio::FailTruncates(false); }
    FailingTruncates(const FailingTruncates&) = delete;
    FailingTruncates& operator=(const FailingTruncates&) = delete;
};

class SmallDisk {
public:
    // Creates the folder when missing; size as tmpfs takes it ("1m", "256k").
    SmallDisk(std::string folder, const std::string& size);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }  // the system's reason when not mounted

private:
    std::string folder_;
    bool mounted_ = false;
    std::string why_;
};

}  // namespace kdtest
