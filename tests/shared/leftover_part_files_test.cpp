// The temporary files a program ended while writing left beside a project:
// only the names the programs write under the project's base name, and only
// plain files.
#include "shared/leftover_part_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"

namespace {

TEST(LeftoverPartFiles, OnlyTheProjectsOwnNamesCount) {
    const struct {
        const char* file;
        bool own;
    } cases[] = {
        {"site_0.hdr.part", true},
        {"site_0.act.part", true},
        {"site_0.stp.part", true},
        {"site_0unb.tmp.part", true},
        {"site_0en.tmp.part", true},
        {"site_0_22.swl.part", true},
        {"site_0_3.dip.part", true},
        {"site_0_0.kdr.part", true},
        {"site_0_12.kdw.part", true},
        {"site_0_1.evn.part", true},
        {"site_0_1_2.tmp.part", true},
        {"site_0_6_15.tmp.part", true},
        {"site_0.hdr", false},             // no temporary file
        {"site_0unb.tmp", false},          // the working file itself
        {"site_0.part", false},            // no file of the project
        {"site_0_.kdr.part", false},       // no number
        {"site_0_x.dip.part", false},      //
        {"site_0_1.txt.part", false},      // no kind the programs write
        {"site_0_1_2.kdr.part", false},    // a report is a .tmp
        {"site_0_1_2_3.tmp.part", false},  // a report of "site_0_1"
        {"site_01.kdr.part", false},       // another project's
        {"site_00.hdr.part", false},       //
        {"site_1.hdr.part", false},        //
        {"Site_0.hdr.part", false},        //
        {"export_harmonics_0.txt.part", false},
        {"site_0unb.tmp.part.part", false},
    };
    for (const auto& c : cases) EXPECT_EQ(kd::isLeftoverPartFile(c.file, "site_0"), c.own) << c.file;
    EXPECT_FALSE(kd::isLeftoverPartFile(".hdr.part", ""));
}

TEST(LeftoverPartFiles, ListsPlainFilesOnlyAndNeverALink) {
    kdtest::TempFolder tmp;
    for (const char* name : {"site_0unb.tmp.part", "site_0_22.swl.part", "site_0_1_2.tmp.part", "site_01.kdr.part",
                             "site_0.hdr", "outside"})
        tmp.write(name, std::string("x"));
    std::filesystem::create_symlink(tmp.file("outside"), tmp.file("site_0.hdr.part"));
    std::filesystem::create_directory(tmp.file("site_0_0.kdr.part"));
    const std::vector<std::string> want{tmp.file("site_0_1_2.tmp.part"), tmp.file("site_0_22.swl.part"),
                                        tmp.file("site_0unb.tmp.part")};
    EXPECT_EQ(kd::leftoverPartFiles(tmp.file("site_0")), want);
    EXPECT_TRUE(kd::leftoverPartFiles(tmp.file("grid_0")).empty());
}

}  // namespace
