#include "platform/fileio/open_plain.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

using namespace fileio;

// What a reader meets under a project file's name besides a plain file. The
// open must refuse each without waiting: a FIFO without a writer would block
// an ordinary open, /dev/zero would be read for ever.
struct Planted {
    const char* name;
    void (*make)(const kdtest::TempFolder&, const std::string& path);
};

const Planted kPlanted[] = {
    {"fifo", [](const kdtest::TempFolder&, const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"link to /dev/zero",
     [](const kdtest::TempFolder&, const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
    {"folder", [](const kdtest::TempFolder&, const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }},
    {"link to a fifo",
     [](const kdtest::TempFolder& tmp, const std::string& p) {
         ASSERT_EQ(::mkfifo(tmp.file("pipe").c_str(), 0600), 0);
         ASSERT_EQ(::symlink(tmp.file("pipe").c_str(), p.c_str()), 0);
     }},
};

TEST(OpenPlainFile, RefusesWhatIsNoPlainFileWithItsReason) {
    for (const Planted& planted : kPlanted) {
        SCOPED_TRACE(planted.name);
        kdtest::TempFolder tmp;
        const std::string path = tmp.file("p_0.kdf");
        planted.make(tmp, path);
        EXPECT_TRUE(IsSpecialFile(path));
        EXPECT_EQ(OpenPlainFile(path), -1);
        EXPECT_EQ(LastErrorReason(), kNotPlainFileReason);
        std::vector<unsigned char> bytes{1, 2, 3};
        EXPECT_FALSE(ReadWholeFile(path, bytes));
        EXPECT_TRUE(bytes.empty());
    }
}

// Every other open of the file layer meets the same names: a read, a sync of
// a file or a folder by its path (the writer's sync thread), a sync of its
// file system. None waits; a sync takes a folder, nothing else but a file.
TEST(OpenWithoutBlocking, NoOpenOfAPathWaitsOnWhatIsNoPlainFile) {
    const struct {
        const char* name;
        bool takesFolder;
        bool (*open)(const std::string& path);
    } ways[] = {
        {"read", false,
         [](const std::string& p) {
             const int h = OpenFile(p, VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_BINARY);
             if (h >= 0) ReleaseFile(h);
             return h >= 0;
         }},
        {"sync", true, [](const std::string& p) { return SyncPath(p) == 0; }},
        {"sync of its file system", true, [](const std::string& p) { return SyncFileSystemOf({p}) == 0; }},
    };
    for (const Planted& planted : kPlanted)
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(planted.name) + ", " + way.name);
            kdtest::TempFolder tmp;
            const std::string path = tmp.file("p_0.hdr");
            planted.make(tmp, path);
            if (way.takesFolder && std::string(planted.name) == "folder") {
                EXPECT_TRUE(way.open(path)) << LastErrorReason();
                continue;
            }
            EXPECT_FALSE(way.open(path));
            EXPECT_EQ(LastErrorReason(), kNotPlainFileReason);
        }
}

TEST(OpenPlainFile, FollowsLinksToPlainFilesAndTellsAMissingOne) {
    kdtest::TempFolder tmp;
    tmp.write("real.kdr", std::string("abc"));
    ASSERT_EQ(::symlink(tmp.file("real.kdr").c_str(), tmp.file("p_0.kdr").c_str()), 0);
    EXPECT_FALSE(IsSpecialFile(tmp.file("p_0.kdr")));
    const int h = OpenPlainFile(tmp.file("p_0.kdr"));
    ASSERT_GE(h, 0);
    char buf[4] = {};
    EXPECT_EQ(ReadFile(h, buf, 4), 3);
    ReleaseFile(h);

    EXPECT_FALSE(IsSpecialFile(tmp.file("missing.kdr")));
    EXPECT_EQ(OpenPlainFile(tmp.file("missing.kdr")), -1);
    EXPECT_EQ(GetFmtIOError(), kFileNotFound);
}

// A file that grows while it is read (a recording, or a writer filling it on
// purpose) is read to the size it had when it was opened, by every read.
TEST(OpenPlainFile, ReadsEndAtTheSizeWhenOpened) {
    kdtest::TempFolder tmp;
    tmp.write("grows.txt", std::string("one\r\ntwo"));
    const int h = OpenPlainFile(tmp.file("grows.txt"), VAL_ASCII);
    ASSERT_GE(h, 0);
    const int w = OpenFile(tmp.file("grows.txt"), VAL_WRITE_ONLY, VAL_APPEND, VAL_BINARY);
    ASSERT_GE(w, 0);
    ASSERT_EQ(WriteFile(w, "three\r\nfour\r\n", 13), 13);
    ASSERT_EQ(CloseFile(w), 0);

    std::string line;
    EXPECT_EQ(ReadLine(h, line), 3);
    EXPECT_EQ(ReadLine(h, line), 3);
    EXPECT_EQ(line, "two");
    EXPECT_EQ(ReadLine(h, line), -1);
    char buf[32];
    EXPECT_EQ(ReadFile(h, buf, sizeof buf), 0);
    EXPECT_EQ(SetFilePtr(h, 2, VAL_FROM_START), 2);
    EXPECT_EQ(ReadFile(h, buf, sizeof buf), 6);
    EXPECT_EQ(SetFilePtr(h, 100, VAL_FROM_START), 100);
    EXPECT_EQ(ReadFile(h, buf, sizeof buf), 0);
    ReleaseFile(h);

    std::vector<unsigned char> whole;
    ASSERT_TRUE(ReadWholeFile(tmp.file("grows.txt"), whole));
    EXPECT_EQ(whole.size(), 21u);
}

}  // namespace

namespace {

TEST(ListSpecialFiles, NamesWhatIsThereButNoPlainFile) {
    kdtest::TempFolder tmp;
    tmp.write("p_0.kdr", std::string("x"));
    ASSERT_EQ(::mkfifo(tmp.file("p_0.kdw").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", tmp.file("P_0.KDF").c_str()), 0);
    ASSERT_EQ(::symlink(tmp.file("p_0.kdr").c_str(), tmp.file("p_1.kdr").c_str()), 0);
    ASSERT_EQ(::symlink(tmp.file("gone").c_str(), tmp.file("p_2.kdr").c_str()), 0);
    ASSERT_EQ(::mkdir(tmp.file("q_0.kdr").c_str(), 0700), 0);
    EXPECT_EQ(fileio::ListSpecialFiles(tmp.path(), "p*"), (std::vector<std::string>{"P_0.KDF", "p_0.kdw"}));
    EXPECT_EQ(fileio::ListSpecialFiles(tmp.path(), "*.kdr"), (std::vector<std::string>{"q_0.kdr"}));
}

}  // namespace
