/*
 * Checks the path helpers against small tables of inputs. The cases cover joining a folder and a
 * name, taking the folder of a path, stripping a trailing ".hdr", case-blind wildcard and
 * substring matching, finding the drive of a path among the registered roots, and reducing a name
 * to its last component. Drive registration is state shared across tests, so the test that
 * registers drives clears them again before it ends.
 */
#include "platform/fileio/paths.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

// Each case has one separator, or none, where folder and name meet, and the expected result has
// exactly one, of the kind the folder already uses. An empty folder yields the name alone, and a
// leading separator on the name is not doubled.
TEST(Paths, JoinAcceptsEitherSeparator) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    };
    const Case cases[] = {
        {"/data", "a.hdr", "/data/a.hdr"},          {"/data/", "a.hdr", "/data/a.hdr"},
        {"C:\\data\\", "a.hdr", "C:\\data\\a.hdr"}, {"", "a.hdr", "a.hdr"},
        {"/data", "/a.hdr", "/data/a.hdr"},
    };
    for (const auto& c : cases) EXPECT_EQ(fileio::joinPath(c.folder, c.name), c.joined) << c.folder;
}

// A file at the root keeps "/" as its folder, and a bare name gives "." rather than an empty
// string.
TEST(Paths, FolderOfAPath) {
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"/data/p/grid_0.hdr", "/data/p"},
        {"/grid.hdr", "/"},
        {"grid.hdr", "."},
        {"C:\\data\\grid.hdr", "C:\\data"},
    };
    for (const auto& c : cases) EXPECT_EQ(fileio::folderOf(c.path), c.folder) << c.path;
}

// Only one final ".hdr" is removed, in any letter case. A ".hdr" inside a folder name is kept, and
// "hdr" with no dot is not treated as an extension.
TEST(Paths, HeaderBaseNameStripsOneHdrOfAnyCase) {
    EXPECT_EQ(fileio::headerBaseName("/p/grid_0.hdr"), "/p/grid_0");
    EXPECT_EQ(fileio::headerBaseName("/p/GRID_0.HDR"), "/p/GRID_0");
    EXPECT_EQ(fileio::headerBaseName("/p/x.hdr.hdr"), "/p/x.hdr");
    EXPECT_EQ(fileio::headerBaseName("/p.hdr/grid"), "/p.hdr/grid");
    EXPECT_EQ(fileio::headerBaseName("hdr"), "hdr");
}

TEST(Paths, WildcardsIgnoreCase) {
    EXPECT_TRUE(fileio::wildcardMatch("*.hdr", "GRID_0.HDR"));
    EXPECT_TRUE(fileio::wildcardMatch("g?id*", "grid_0.hdr"));
    EXPECT_FALSE(fileio::wildcardMatch("*.hdr", "grid_0.hdrx"));
    // The result is the offset where the pattern starts, 1 for ".par" in "x.PAR", or -1 when the
    // pattern is absent.
    EXPECT_EQ(fileio::findPatternNoCase("x.PAR", ".par"), 1);
    EXPECT_EQ(fileio::findPatternNoCase("x.txt", ".par"), -1);
}

// With both tmp and tmp/logger registered, "logger/p/a.hdr" takes the longer root. "loggerx" does
// not end at a folder boundary, so it falls back to tmp. The trailing slash of the second
// registration is not kept in the drive. SplitPath then divides the rest of the path into the
// folder, with both of its separators, and the name.
TEST(Paths, DriveIsTheLongestRegisteredRoot) {
    kdtest::TempFolder tmp;
    fileio::registerDrive(tmp.path());
    fileio::registerDrive(tmp.path() + "/logger/");
    EXPECT_EQ(fileio::driveOf(tmp.file("logger/p/a.hdr")), tmp.path() + "/logger");
    EXPECT_EQ(fileio::driveOf(tmp.file("loggerx/a.hdr")), tmp.path());
    std::string drive, folder, name;
    fileio::SplitPath(tmp.file("logger/p/a.hdr"), drive, folder, name);
    EXPECT_EQ(drive, tmp.path() + "/logger");
    EXPECT_EQ(folder, "/p/");
    EXPECT_EQ(name, "a.hdr");
    fileio::clearRegisteredDrives();
}

TEST(Paths, DrivesConfInTheProgramFolderAddsRoots) {
    kdtest::TempFolder tmp;
    tmp.write("drives.conf", tmp.path() + "/usb\r\nnot-absolute\n");
    EXPECT_EQ(fileio::driveOf(tmp.file("usb/a.hdr")), tmp.path() + "/usb");
}

// Only the last component survives, whichever separator is used, so "../" steps are dropped and
// ".." alone leaves an empty name.
TEST(Paths, ConfinedNameNeverLeavesItsFolder) {
    EXPECT_EQ(fileio::confinedName("../../etc/passwd"), "passwd");
    EXPECT_EQ(fileio::confinedName("a\\..\\b.kdr"), "b.kdr");
    EXPECT_EQ(fileio::confinedName(".."), "");
    EXPECT_EQ(fileio::confinedName("grid_0"), "grid_0");
}

}  // namespace
