// The writer's sync thread: what it is handed reaches the disk in order, each
// path once per round however often it was handed over meanwhile.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "tests/support/temp_folder.h"
#include "writer/background_sync.h"

namespace {

using Paths = std::vector<std::string>;

TEST(SyncOrder, EachPathOnceAtItsLastMention) {
    struct Case {
        Paths in;
        Paths out;
    };
    const Case cases[] = {
        {{}, {}},
        {{"a", "dir", "hdr"}, {"a", "dir", "hdr"}},
        // Two rounds queued while the thread was busy: the header still comes last.
        {{"a", "dir", "hdr", "b", "dir", "hdr"}, {"a", "b", "dir", "hdr"}},
        {{"a", "a", "a"}, {"a"}},
    };
    for (const Case& c : cases) EXPECT_EQ(writer::syncOrder(c.in), c.out);
}

// Every path the file layer syncs while it lives, in order.
class SyncedPaths {
public:
    SyncedPaths() {
        fileio::SetSyncObserver([this](const std::string& path) {
            std::lock_guard lock(mutex_);
            paths_.push_back(path);
        });
    }
    ~SyncedPaths() { fileio::SetSyncObserver({}); }
    Paths get() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    std::mutex mutex_;
    Paths paths_;
};

TEST(BackgroundSync, DrainReturnsWithEverythingSyncedInTheOrderHandedOver) {
    kdtest::TempFolder dir;
    for (const char* name : {"a.kdw", "b.ev", "p.hdr"}) dir.write(name, "x");
    const Paths files = {dir.file("a.kdw"), dir.file("b.ev"), dir.path(), dir.file("p.hdr")};
    SyncedPaths synced;
    writer::BackgroundSync sync;
    sync.submit({files[0], files[1]});
    sync.submit({files[2], files[3]});
    sync.drain();
    EXPECT_EQ(synced.get(), files);
}

TEST(BackgroundSync, ARoundOfManyFilesIsSyncedWhole) {
    kdtest::TempFolder dir;
    Paths files;
    for (int i = 0; i < 40; ++i) {
        dir.write(std::to_string(i) + ".ev", "x");
        files.push_back(dir.file(std::to_string(i) + ".ev"));
    }
    files.push_back(dir.path());
    SyncedPaths synced;
    writer::BackgroundSync sync;
    sync.submit(files);
    sync.drain();
    EXPECT_EQ(synced.get(), files);
}

TEST(BackgroundSync, WhatIsLeftIsSyncedBeforeTheObjectGoes) {
    kdtest::TempFolder dir;
    dir.write("a.kdr", "x");
    SyncedPaths synced;
    {
        writer::BackgroundSync sync;
        sync.submit({dir.file("a.kdr"), dir.path()});
    }
    EXPECT_EQ(synced.get().size(), 2u);
}

}  // namespace
