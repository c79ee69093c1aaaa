/*
 * Checks the viewer's settings file round trip: SaveIniFile writes a ViewerSettingsRecord as
 * kd_ini.bin, and LoadIniFile reads it back. Both return 0 on success. Both return -1 when the
 * file is missing, too short, or cannot be created.
 */
#include "viewer/settings/viewer_settings.h"

#include <gtest/gtest.h>

#include "platform/fileio/paths.h"
#include "tests/support/temp_folder.h"

namespace {

// Language 1 is stored low byte first as a 32-bit word at the start of a 2004-byte file, so bytes
// 0, 1 and 3 read 1, 0 and 0.
TEST(ViewerSettings, SavedLanguageLoadsBackFromTheProgramFolder) {
    kdtest::TempFolder tmp;
    viewer::ViewerSettingsRecord s;
    s.language = 1;
    ASSERT_EQ(viewer::SaveIniFile(s), 0);
    const auto bytes = tmp.read("kd_ini.bin");
    ASSERT_EQ(bytes.size(), 2004u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[3], 0);

    viewer::ViewerSettingsRecord loaded;
    EXPECT_EQ(viewer::LoadIniFile(&loaded), 0);
    EXPECT_EQ(loaded.language, 1);
}

// A failed read returns -1 and leaves the record's language at 7. Only the first four bytes are
// needed, so a four-byte file already loads.
TEST(ViewerSettings, MissingOrShortFileLeavesTheRecordAsItWas) {
    kdtest::TempFolder tmp;
    viewer::ViewerSettingsRecord s;
    s.language = 7;
    EXPECT_EQ(viewer::LoadIniFile(&s), -1);
    tmp.write("kd_ini.bin", std::vector<unsigned char>{1, 0, 0});
    EXPECT_EQ(viewer::LoadIniFile(&s), -1);
    EXPECT_EQ(s.language, 7);
    tmp.write("kd_ini.bin", std::vector<unsigned char>{1, 0, 0, 0});  // only the word that is read
    EXPECT_EQ(viewer::LoadIniFile(&s), 0);
    EXPECT_EQ(s.language, 1);
}

// With the program folder set to an ordinary file, kd_ini.bin cannot be created, and SaveIniFile
// reports -1.
TEST(ViewerSettings, SaveFailsWhereTheFileCannotBeCreated) {
    kdtest::TempFolder tmp;
    tmp.write("x", std::string("file"));
    fileio::setProgramFolder(tmp.file("x"));  // a file, not a folder
    EXPECT_EQ(viewer::SaveIniFile({}), -1);
}

}  // namespace
