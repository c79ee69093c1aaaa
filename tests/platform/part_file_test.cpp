#include "platform/fileio/part_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace {

std::string text(const kdtest::TempFolder& tmp, const std::string& name) {
    const auto bytes = tmp.read(name);
    return std::string(bytes.begin(), bytes.end());
}

// However the writing ends, no temporary file is left, and the earlier file
// is replaced only by a committed one.
TEST(PartFile, OnlyACommitReplacesTheFileAndNoTemporaryIsLeft) {
    enum class End { Commit, Discard, Destroy };
    const struct {
        End end;
        const char* want;
    } cases[] = {{End::Commit, "new"}, {End::Discard, "old"}, {End::Destroy, "old"}};
    for (const auto& c : cases) {
        kdtest::TempFolder tmp;
        tmp.write("out.txt", std::string("old"));
        {
            fileio::PartFile file(tmp.file("out.txt"), fileio::VAL_BINARY);
            ASSERT_TRUE(file.isOpen());
            ASSERT_EQ(fileio::WriteFile(file.handle(), "new", 3), 3);
            EXPECT_EQ(text(tmp, "out.txt"), "old") << "replaced before the end";
            if (c.end == End::Commit) {
                EXPECT_TRUE(file.commit());
            } else if (c.end == End::Discard) {
                file.discard();
            }
        }
        EXPECT_EQ(text(tmp, "out.txt"), c.want) << static_cast<int>(c.end);
        EXPECT_FALSE(fileio::FileExists(tmp.file("out.txt.part"))) << static_cast<int>(c.end);
    }
}

TEST(PartFile, AFailedRenameRemovesTheTemporaryFile) {
    kdtest::TempFolder tmp;
    ASSERT_EQ(fileio::MakeDir(tmp.file("out")), 0);  // a file cannot be renamed over a folder
    fileio::PartFile file(tmp.file("out"), fileio::VAL_BINARY);
    ASSERT_TRUE(file.isOpen());
    EXPECT_FALSE(file.commit());
    EXPECT_FALSE(file.committed());
    EXPECT_FALSE(fileio::FileExists(tmp.file("out.part")));
}

struct stat statOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// An old file lends its blocks only when nothing else sees them: a plain file
// with one link is written over in place and cut to the new bytes; a second
// name of it, or the file a link points to, keeps what it held.
TEST(PartFile, OverwritesInPlaceOnlyAPlainFileWithOneLink) {
    enum class Old { Plain, HardLinked, Link };
    for (const Old old : {Old::Plain, Old::HardLinked, Old::Link}) {
        kdtest::TempFolder tmp;
        tmp.write("other", std::string("an older and longer text"));
        const std::string out = tmp.file("out.tmp");
        const std::string other = tmp.file("other");
        const int made = old == Old::Plain        ? ::rename(other.c_str(), out.c_str())
                         : old == Old::HardLinked ? ::link(other.c_str(), out.c_str())
                                                  : ::symlink(other.c_str(), out.c_str());
        ASSERT_EQ(made, 0);
        const ino_t before = statOf(out).st_ino;
        {
            fileio::PartFile file(out, fileio::VAL_BINARY, fileio::PartFile::Blocks::ReuseOld);
            ASSERT_TRUE(file.isOpen());
            if (old != Old::Link) {
                EXPECT_FALSE(fileio::FileExists(out)) << "the old file is moved away while it is rewritten";
            }
            ASSERT_EQ(fileio::WriteFile(file.handle(), "new", 3), 3);
            ASSERT_TRUE(file.commit());
        }
        const struct stat now = statOf(out);
        EXPECT_EQ(text(tmp, "out.tmp"), "new") << static_cast<int>(old);
        EXPECT_TRUE(S_ISREG(now.st_mode) && now.st_nlink == 1) << static_cast<int>(old);
        EXPECT_EQ(now.st_ino == before, old == Old::Plain) << "reused: " << static_cast<int>(old);
        if (old != Old::Plain) {
            EXPECT_EQ(text(tmp, "other"), "an older and longer text") << static_cast<int>(old);
        }
        EXPECT_FALSE(fileio::FileExists(out + ".part")) << static_cast<int>(old);
    }
}

// A failure while the old file is rewritten leaves neither it nor the
// temporary name: what is there is neither the old file nor the new one.
TEST(PartFile, AFailedOverwriteLeavesNoFile) {
    for (const bool truncateFails : {false, true}) {
        kdtest::TempFolder tmp;
        tmp.write("out.tmp", std::string("an older and longer text"));
        {
            fileio::PartFile file(tmp.file("out.tmp"), fileio::VAL_BINARY, fileio::PartFile::Blocks::ReuseOld);
            ASSERT_TRUE(file.isOpen());
            ASSERT_EQ(fileio::WriteFile(file.handle(), "new", 3), 3);
            fileio::FailTruncates(truncateFails);
            if (truncateFails) {
                EXPECT_FALSE(file.commit());
            }
            fileio::FailTruncates(false);
        }
        EXPECT_FALSE(fileio::FileExists(tmp.file("out.tmp"))) << truncateFails;
        EXPECT_FALSE(fileio::FileExists(tmp.file("out.tmp.part"))) << truncateFails;
    }
}

}  // namespace
