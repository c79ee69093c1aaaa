/*
 * Tests FileLock, which is taken when it is constructed. A second lock on the same path fails with
 * the held-elsewhere reason, and a moved lock stays held. The lock file goes when the last holder
 * does. A link or FIFO at the name is refused, and a killed process leaves a lock the next one can
 * take.
 */
#include "platform/fileio/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "tests/support/temp_folder.h"

namespace {

using fileio::FileLock;

TEST(FileLock, OneHolderAtATimeAndTheFileGoesWithTheLast) {
    kdtest::TempFolder tmp;
    const std::string path = tmp.file("p.lck");
    {
        FileLock first(path);
        ASSERT_TRUE(first.held()) << first.reason();
        FileLock second(path);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_EQ(second.reason(), fileio::kHeldElsewhereReason);

        // After the move, first holds nothing and moved holds the lock. A new lock on the path
        // still fails, and the file stays until moved is destroyed at the closing brace.
        FileLock moved = std::move(first);
        EXPECT_TRUE(moved.held());
        EXPECT_FALSE(FileLock(path).held()) << "a moved lock is still held";
    }
    EXPECT_FALSE(fileio::FileExists(path));
    FileLock again(path);
    EXPECT_TRUE(again.held()) << again.reason();
}

// Nothing but a plain file is taken as the lock file: a link or a FIFO at
// its name is refused with the reason, without waiting.
TEST(FileLock, ALinkOrAFifoAtTheNameIsRefused) {
    kdtest::TempFolder tmp;
    tmp.write("victim", std::string("victim"));
    ASSERT_EQ(::symlink(tmp.file("victim").c_str(), tmp.file("link.lck").c_str()), 0);
    ASSERT_EQ(::mkfifo(tmp.file("fifo.lck").c_str(), 0600), 0);
    for (const char* name : {"link.lck", "fifo.lck"}) {
        FileLock lock(tmp.file(name));
        EXPECT_FALSE(lock.held()) << name;
        EXPECT_FALSE(lock.heldElsewhere()) << name;
        EXPECT_EQ(lock.reason(), fileio::kNotPlainFileReason) << name;
    }
}

// A holder that is killed holds nothing: the lock file it leaves is taken by
// the next one.
TEST(FileLock, AKilledHolderLeavesTheLockFree) {
    kdtest::TempFolder tmp;
    const std::string path = tmp.file("p.lck");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The child takes the lock, reports through the pipe, then pauses until it is killed. The lock
    // is therefore held by another process while the parent checks it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FileLock lock(path);
        const char held = lock.held() ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(FileLock(path).heldElsewhere());
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ::close(ready[1]);
    // SIGKILL runs no clean-up, so the lock file is still there. The next lock must succeed
    // although the file was never removed.
    EXPECT_TRUE(fileio::FileExists(path));
    FileLock next(path);
    EXPECT_TRUE(next.held()) << next.reason();
}

}  // namespace
