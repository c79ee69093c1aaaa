// A recording's files are created new: a link planted under a part's or an
// event file's name in the project folder is taken away, never written
// through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "writer/record_file.h"

namespace {

TEST(PlantedLink, ARecordFileReplacesALinkAtItsNameAndLeavesItsTargetAlone) {
    for (const char* name : {"x_0.kdr", "x_0.kdw", "x_0.kdf", "x_0.ev", "x_0.evf"}) {
        SCOPED_TRACE(name);
        kdtest::TempFolder tmp;
        tmp.write("victim", std::string("victim"));
        ASSERT_EQ(::symlink(tmp.file("victim").c_str(), tmp.file(name).c_str()), 0);
        writer::RecordFile file;
        ASSERT_TRUE(file.open(tmp.file(name))) << file.failure().reason;
        const uint8_t record[4] = {1, 2, 3, 4};
        file.write(record, sizeof record);
        ASSERT_TRUE(file.close()) << file.failure().reason;

        const std::vector<unsigned char> victim = tmp.read("victim");
        EXPECT_EQ(std::string(victim.begin(), victim.end()), "victim");
        struct stat st {};
        ASSERT_EQ(::lstat(tmp.file(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(tmp.read(name), (std::vector<unsigned char>{1, 2, 3, 4}));
    }
}

}  // namespace
