#include "viewer/prepare/working_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/fileio/fileio.h"
#include "tests/support/temp_folder.h"

namespace {

// Records of an odd size (as the harmonics' 1028 bytes), numbered in every
// byte, enough of them for several of the blocks the writer hands on.
std::vector<unsigned char> numberedRecords(size_t records, size_t size) {
    std::vector<unsigned char> bytes(records * size);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / size);
    return bytes;
}

// Each run writes over the previous run's file: a longer one after a short
// one, then a short one over the longer, which must be cut to its records.
TEST(WorkingFile, RecordsWrittenPastSeveralBlocksArriveWholeAndInOrder) {
    kdtest::TempFolder tmp;
    const auto bytes = numberedRecords(9000, 1028);  // more than two blocks
    for (size_t records : {size_t{3}, size_t{9000}, size_t{3}}) {
        viewer::WorkingFileWriter w(tmp.file("harm.tmp"));
        for (size_t i = 0; i < records; ++i) w.write(bytes.data() + i * 1028, 1028);
        ASSERT_TRUE(w.commit());
        const std::vector<unsigned char> want(bytes.begin(), bytes.begin() + static_cast<long>(records * 1028));
        EXPECT_EQ(tmp.read("harm.tmp"), want) << records << " records";
        EXPECT_FALSE(fileio::FileExists(tmp.file("harm.tmp.part")));
    }
}

TEST(WorkingFile, LeftWithoutCommitRemovesTheOldFileAndLeavesNoNewOne) {
    kdtest::TempFolder tmp;
    tmp.write("unb.tmp", std::string("an earlier run"));
    const auto bytes = numberedRecords(5000, 1028);
    {
        viewer::WorkingFileWriter w(tmp.file("unb.tmp"));
        EXPECT_FALSE(fileio::FileExists(tmp.file("unb.tmp")));
        for (size_t i = 0; i < 5000; ++i) w.write(bytes.data() + i * 1028, 1028);  // blocks already handed on
    }
    EXPECT_FALSE(fileio::FileExists(tmp.file("unb.tmp")));
    EXPECT_FALSE(fileio::FileExists(tmp.file("unb.tmp.part")));
}

// Bytes shared in place arrive in order among the bytes written and claimed
// around them, whether or not blocks were handed on before; once drained,
// the shared memory may change (a list that moves) without reaching the file.
TEST(WorkingFile, SharedBytesArriveInOrderAndDrainedOnesMayChange) {
    kdtest::TempFolder tmp;
    const auto bytes = numberedRecords(9000, 1028);
    for (size_t before : {size_t{2}, size_t{5000}}) {  // within a block, past one
        std::vector<unsigned char> shared(bytes.begin() + static_cast<long>(before * 1028),
                                          bytes.begin() + static_cast<long>((before + 3000) * 1028));
        viewer::WorkingFileWriter w(tmp.file("harm.tmp"));
        for (size_t i = 0; i < before; ++i) w.write(bytes.data() + i * 1028, 1028);
        w.share(shared.data(), 1000 * 1028);
        w.share(shared.data() + 1000 * 1028, 2000 * 1028);
        w.drain();
        std::fill(shared.begin(), shared.end(), 0xEE);
        for (size_t i = before + 3000; i < before + 3005; ++i)
            std::memcpy(w.claim(1028), bytes.data() + i * 1028, 1028);
        ASSERT_TRUE(w.commit());
        const std::vector<unsigned char> want(bytes.begin(), bytes.begin() + static_cast<long>((before + 3005) * 1028));
        EXPECT_EQ(tmp.read("harm.tmp"), want) << before << " records before";
    }
}

}  // namespace
