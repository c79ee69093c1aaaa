/*
 * Tests the handle-based file layer. OpenFile returns an integer handle, or -1 with GetFmtIOError
 * set, and the read, write, seek, line and truncate calls act on that handle until CloseFile or
 * ReleaseFile. Further cases cover CopyFile with a progress callback that can stop it, ListFiles
 * matching without regard to case, the sync observer, and writes on a disk that FullAfter makes
 * full.
 */
#include "platform/fileio/fileio.h"

#include <gtest/gtest.h>

#include "tests/support/small_disk.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace fileio;

TEST(FileIo, OpenAsIsWritesWithoutTruncating) {
    kdtest::TempFolder tmp;
    tmp.write("p.par", std::string(10, 'x'));
    // VAL_OPEN_AS_IS keeps the ten x's, so the three bytes overwrite only the start: abc, then
    // seven x's.
    int h = OpenFile(tmp.file("p.par"), VAL_WRITE_ONLY, VAL_OPEN_AS_IS, VAL_BINARY);
    ASSERT_GE(h, 0);
    EXPECT_EQ(WriteFile(h, "abc", 3), 3);
    EXPECT_EQ(CloseFile(h), 0);
    auto bytes = tmp.read("p.par");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcxxxxxxx");
}

TEST(FileIo, ReadSeekAndShortRead) {
    kdtest::TempFolder tmp;
    tmp.write("d.bin", std::string("0123456789"));
    int h = OpenFile(tmp.file("d.bin"), VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_BINARY);
    char buf[8] = {};
    EXPECT_EQ(SetFilePtr(h, 6, VAL_FROM_START), 6);
    // From offset 6 of a ten-byte file, an eight-byte read returns the 4 bytes left. The next read
    // returns 0 at the end.
    EXPECT_EQ(ReadFile(h, buf, 8), 4);
    EXPECT_EQ(std::string(buf, 4), "6789");
    EXPECT_EQ(ReadFile(h, buf, 8), 0);
    ReleaseFile(h);
}

TEST(FileIo, TextLinesEndInCrLfAndReadBackWithout) {
    kdtest::TempFolder tmp;
    int h = OpenFile(tmp.file("r.tmp"), VAL_WRITE_ONLY, VAL_TRUNCATE, VAL_ASCII);
    // WriteLine counts the CRLF it adds, so three characters plus two give 5. ReadLine returns 3,
    // the line without its ending, and returns -1 once nothing is left.
    EXPECT_EQ(WriteLine(h, "one"), 5);
    EXPECT_EQ(WriteLine(h, "two"), 5);
    EXPECT_EQ(CloseFile(h), 0);
    auto bytes = tmp.read("r.tmp");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "one\r\ntwo\r\n");
    h = OpenFile(tmp.file("r.tmp"), VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_ASCII);
    std::string line;
    EXPECT_EQ(ReadLine(h, line), 3);
    EXPECT_EQ(line, "one");
    EXPECT_EQ(ReadLine(h, line), 3);
    EXPECT_EQ(ReadLine(h, line), -1);
    ReleaseFile(h);
}

TEST(FileIo, FailuresGiveTheRunTimeCodes) {
    kdtest::TempFolder tmp;
    EXPECT_EQ(OpenFile(tmp.file("missing/x"), VAL_READ_ONLY, VAL_OPEN_AS_IS, VAL_BINARY), -1);
    EXPECT_EQ(GetFmtIOError(), kFileNotFound);
    EXPECT_STREQ(IoErrorText(kFileNotFound), "File not found");
    // An unknown code gives an empty text, not a failure.
    EXPECT_STREQ(IoErrorText(11), "");
    char c;
    // 12345 is a handle that was never opened, so the read fails with kBadHandle.
    EXPECT_EQ(ReadFile(12345, &c, 1), -1);
    EXPECT_EQ(GetFmtIOError(), kBadHandle);
    EXPECT_EQ(CloseFile(12345), -1);
}

// A copy told after each chunk how far it got; stopped, it leaves the
// target as it was and nothing half-written beside it.
TEST(FileIo, ACopyReportsItsBytesAndStopsWhenTold) {
    kdtest::TempFolder tmp;
    // Two and a half chunks: the callback sees one chunk, then two, then the final half chunk, for
    // 2.5 chunks in all.
    const std::string bytes(5 * kCopyChunkBytes / 2, 'x');
    tmp.write("from", bytes);
    std::vector<long long> told;
    ASSERT_EQ(CopyFile(tmp.file("from"), tmp.file("whole"),
                       [&](long long copied) {
                           told.push_back(copied);
                           return true;
                       }),
              0);
    EXPECT_EQ(told, (std::vector<long long>{kCopyChunkBytes, 2 * kCopyChunkBytes, 5 * kCopyChunkBytes / 2}));
    EXPECT_EQ(tmp.read("whole").size(), bytes.size());

    tmp.write("kept", std::string("earlier"));
    // The callback agrees only while copied is below one chunk. After the first chunk, copied
    // equals kCopyChunkBytes, so the callback returns false and the copy ends with kCopyStopped.
    EXPECT_EQ(CopyFile(tmp.file("from"), tmp.file("kept"), [](long long copied) { return copied < kCopyChunkBytes; }),
              kCopyStopped);
    const std::vector<unsigned char> kept = tmp.read("kept");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "earlier");
    // Only the three named files remain, so no partly written copy is left beside kept.
    EXPECT_EQ(ListFiles(tmp.path(), "*"), (std::vector<std::string>{"from", "kept", "whole"}));
}

TEST(FileIo, ListsByPatternWithoutRegardToCase) {
    kdtest::TempFolder tmp;
    tmp.write("a.hdr", "");
    tmp.write("B.HDR", "");
    tmp.write("a.kdr", "");
    auto names = ListFiles(tmp.path(), "*.hdr");
    ASSERT_EQ(names.size(), 2u);
    // B.HDR comes before a.hdr, as in byte order, even though the pattern match ignores case.
    EXPECT_EQ(names[0], "B.HDR");
    long long size = 0;
    EXPECT_TRUE(FileExists(tmp.file("a.kdr"), &size));
    EXPECT_EQ(size, 0);
    // FileExists answers false for a folder.
    EXPECT_FALSE(FileExists(tmp.path()));
}

}  // namespace

namespace {

TEST(FileIoSync, EverySyncIsReportedWithItsPath) {
    kdtest::TempFolder tmp;
    std::vector<std::string> synced;
    SetSyncObserver([&](const std::string& path) { synced.push_back(path); });
    const int h = OpenFile(tmp.file("a.kdw"), VAL_WRITE_ONLY, VAL_TRUNCATE, VAL_BINARY);
    ASSERT_GE(h, 0);
    EXPECT_EQ(WriteFile(h, "abc", 3), 3);
    EXPECT_EQ(SyncFile(h), 0);
    EXPECT_EQ(CloseFile(h), 0);
    EXPECT_EQ(SyncPath(tmp.file("a.kdw")), 0);
    EXPECT_EQ(SyncPath(tmp.path()), 0);
    // What cannot be synced is not reported.
    EXPECT_EQ(SyncFile(h), -1);
    EXPECT_EQ(SyncPath(tmp.file("missing")), -1);
    EXPECT_EQ(GetFmtIOError(), kFileNotFound);
    SetSyncObserver({});
    // With the observer cleared, the sync still succeeds but is not recorded. want therefore lists
    // only the three earlier successes: the handle sync and path sync of a.kdw, then the folder.
    EXPECT_EQ(SyncPath(tmp.path()), 0);
    const std::vector<std::string> want = {tmp.file("a.kdw"), tmp.file("a.kdw"), tmp.path()};
    EXPECT_EQ(synced, want);
}

}  // namespace

namespace {

using kdtest::FullAfter;

TEST(FileIoFullDisk, AWriteBeyondTheRoomLeavesWhatFitAndSaysWhy) {
    struct Case {
        long long room;
        std::vector<long> writes;
        std::vector<long> results;
        size_t left;  // bytes in the file afterwards
    };
    // Room 10 with writes of 4: after 8 bytes only 2 fit. The third write returns -1 yet keeps
    // those 2 bytes, giving 10 in all.
    const Case cases[] = {
        {10, {4, 4, 4}, {4, 4, -1}, 10},  // the third write is cut at the room left
        {8, {4, 4, 1}, {4, 4, -1}, 8},    // no room at all for the third
        {0, {1}, {-1}, 0},
        {100, {40, 40}, {40, 40}, 80},  // room enough
    };
    for (const Case& c : cases) {
        kdtest::TempFolder tmp;
        FullAfter full(c.room);
        const int h = OpenFile(tmp.file("a.kdw"), VAL_WRITE_ONLY, VAL_TRUNCATE, VAL_BINARY);
        ASSERT_GE(h, 0);
        const std::string bytes(100, 'x');
        for (size_t i = 0; i < c.writes.size(); ++i)
            EXPECT_EQ(WriteFile(h, bytes.data(), c.writes[i]), c.results[i]) << c.room << " write " << i;
        // A failed last write must leave both kDiskFull and the no-space reason.
        if (c.results.back() < 0) {
            EXPECT_EQ(GetFmtIOError(), kDiskFull) << c.room;
            EXPECT_EQ(LastErrorReason(), "No space left on device") << c.room;
        }
        EXPECT_EQ(CloseFile(h), 0);
        EXPECT_EQ(tmp.read("a.kdw").size(), c.left) << c.room;
    }
}

TEST(FileIoFullDisk, TruncateCutsBackAndWritesGoOnFromThere) {
    kdtest::TempFolder tmp;
    const int h = OpenFile(tmp.file("a.kdr"), VAL_WRITE_ONLY, VAL_TRUNCATE, VAL_BINARY);
    ASSERT_GE(h, 0);
    EXPECT_EQ(WriteFile(h, "abcdef", 6), 6);
    // The cut to 4 bytes also moves the write position, so XY lands at offset 4 and the file reads
    // abcdXY.
    EXPECT_EQ(TruncateFile(h, 4), 0);
    EXPECT_EQ(WriteFile(h, "XY", 2), 2);
    EXPECT_EQ(CloseFile(h), 0);
    const auto bytes = tmp.read("a.kdr");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcdXY");
    // CloseFile ended the handle, so truncating through it fails with kBadHandle.
    EXPECT_EQ(TruncateFile(h, 0), -1);
    EXPECT_EQ(GetFmtIOError(), kBadHandle);
}

}  // namespace
