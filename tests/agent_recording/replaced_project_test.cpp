// What a replaced recording left under its base name goes before the new one
// is written: every numbered file (holes included), the activity and stop
// files, the viewer's working files and the temporary files of a program
// ended while writing; another project's files and a link stay.
#include "agent/recording/replaced_project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(ReplacedProject, ItsFilesAndLeftoversGoAndNothingElse) {
    kdtest::TempFolder tmp;
    for (const char* name : {"site_0.hdr", "site_0_0.kdr", "site_0_3.kdw", "site_0_1.dip", "site_0.act", "site_0.stp",
                             "site_0unb.tmp", "site_0unb.tmp.part", "site_0_22.swl.part", "site_0_1_2.tmp.part",
                             "site_01_0.kdr", "site_01.hdr.part", "outside"})
        tmp.write(name, std::string("x"));
    std::filesystem::create_symlink(tmp.file("outside"), tmp.file("site_0.act.part"));
    agent::removeReplacedRecording(tmp.file("site_0"));
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"outside", "site_0.act.part", "site_0.hdr", "site_01.hdr.part",
                                              "site_01_0.kdr"}));
}

}  // namespace
