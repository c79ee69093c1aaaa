/*
 * Checks the names built from a project folder and base name. projectBase joins the folder and
 * base with "/" only when the folder lacks a trailing separator, and it keeps a backslash folder
 * as given. Single files add their extension, numbered files add "_n" before it, and partSetFiles
 * gives the three numbered files of one part.
 */
#include "shared/project_files.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectFiles, NamesOfTheFamily) {
    // recordingBaseName("grid", 0) gives "grid_0", so base is "/rec/grid_0".
    const std::string base = kd::projectBase("/rec/", kd::recordingBaseName("grid", 0));
    struct Case {
        std::string got;
        const char* want;
    };
    const Case cases[] = {
        {base, "/rec/grid_0"},
        {kd::projectBase("/rec", "grid_0"), "/rec/grid_0"},
        {kd::projectBase("D:\\rec\\", "grid_0"), "D:\\rec\\grid_0"},
        {kd::headerFile(base), "/rec/grid_0.hdr"},
        {kd::activityFile(base), "/rec/grid_0.act"},
        {kd::stopAcknowledgeFile(base), "/rec/grid_0.stp"},
        {kd::numberedFile(base, 0, kd::kIntervalExt), "/rec/grid_0_0.kdr"},
        {kd::numberedFile(base, 12, kd::kHalfWaveExt), "/rec/grid_0_12.kdw"},
        {kd::numberedFile(base, 3, kd::kFrequencyExt), "/rec/grid_0_3.kdf"},
        {kd::numberedFile(base, 1, kd::kRmsEventExt), "/rec/grid_0_1.ev"},
        {kd::numberedFile(base, 2, kd::kSignallingEventExt), "/rec/grid_0_2.evf"},
        {kd::numberedFile(base, 10, kd::kWaveformEventExt), "/rec/grid_0_10.evn"},
        {kd::recordingBaseName("grid", 3), "grid_3"},
        {kd::partSetFiles(base, 4).interval, "/rec/grid_0_4.kdr"},
        {kd::partSetFiles(base, 4).halfWave, "/rec/grid_0_4.kdw"},
        {kd::partSetFiles(base, 4).frequency, "/rec/grid_0_4.kdf"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
