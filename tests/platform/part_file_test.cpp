#include "platform/fileio/part_file.h"

#include <gtest/gtest.h>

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

}  // namespace
