/*
 * Tests LeavesItsFolder, which tells whether a name in a folder is a link that resolves to a file
 * outside that folder. It also checks that ReadFileAtMost and OpenPlainFile refuse such a name
 * with kLeavesFolderReason. Each case plants p/x_0_1.kdr in a fresh temporary folder beside
 * secret.txt.
 */
#include "platform/fileio/link_leaving_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fileio/bounded_read.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace fileio;

// An ASSERT inside a void helper returns only from the helper, so a failed link ends the planting,
// not the test.
void link(const std::string& target, const std::string& name) {
    ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0) << name;
}

// A project folder "p" beside a file of someone else's; each case plants the
// name p/x_0_1.kdr.
struct Case {
    const char* name;
    void (*plant)(const kdtest::TempFolder&);
    // leaves is the expected answer. A link that resolves into p, or into a folder below it, stays
    // inside.
    bool leaves;
};

const Case kCases[] = {
    {"a plain file", [](const kdtest::TempFolder& t) { t.write("p/x_0_1.kdr", std::string("own")); }, false},
    {"a link to a file outside", [](const kdtest::TempFolder& t) { link(t.file("secret.txt"), t.file("p/x_0_1.kdr")); },
     true},
    {"a link to /etc/passwd", [](const kdtest::TempFolder& t) { link("/etc/passwd", t.file("p/x_0_1.kdr")); }, true},
    {"a relative link out", [](const kdtest::TempFolder& t) { link("../secret.txt", t.file("p/x_0_1.kdr")); }, true},
    {"a link in the folder to a link out",
     [](const kdtest::TempFolder& t) {
         link(t.file("secret.txt"), t.file("p/hop"));
         // The second link is relative to p. The chain is followed to its end, p/hop and then
         // secret.txt, which lies outside.
         link("hop", t.file("p/x_0_1.kdr"));
     },
     true},
    {"a link to a file of the folder",
     [](const kdtest::TempFolder& t) {
         t.write("p/x_0_1.real", std::string("own"));
         link("x_0_1.real", t.file("p/x_0_1.kdr"));
     },
     false},
    {"a link to a file of a folder below",
     [](const kdtest::TempFolder& t) {
         ::mkdir(t.file("p/old").c_str(), 0700);
         t.write("p/old/x_0_1.kdr", std::string("own"));
         link(t.file("p/old/x_0_1.kdr"), t.file("p/x_0_1.kdr"));
     },
     false},
};

TEST(LeavesItsFolder, OnlyALinkToAFileOutsideTheFolderLeavesIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        kdtest::TempFolder tmp;
        tmp.write("secret.txt", std::string("someone else's"));
        ASSERT_EQ(::mkdir(tmp.file("p").c_str(), 0700), 0);
        c.plant(tmp);
        const std::string path = tmp.file("p/x_0_1.kdr");
        EXPECT_EQ(LeavesItsFolder(path), c.leaves);
        // Reached through a link to the folder, the answer is the same.
        link(tmp.file("p"), tmp.file("via"));
        EXPECT_EQ(LeavesItsFolder(tmp.file("via/x_0_1.kdr")), c.leaves);

        std::vector<unsigned char> bytes;
        // The bounded read succeeds exactly where the name stays in its folder. When it leaves,
        // OpenPlainFile fails with kLeavesFolderReason. Otherwise the open succeeds and the read
        // gave own.
        EXPECT_EQ(ReadFileAtMost(path, 1 << 16, bytes), !c.leaves);
        const int h = OpenPlainFile(path);
        if (c.leaves) {
            EXPECT_EQ(h, -1);
            EXPECT_EQ(LastErrorReason(), kLeavesFolderReason);
        } else {
            EXPECT_GE(h, 0);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "own");
        }
        if (h >= 0) ReleaseFile(h);
    }
}

TEST(LeavesItsFolder, NothingAtTheNameIsNoLinkOut) {
    kdtest::TempFolder tmp;
    EXPECT_FALSE(LeavesItsFolder(tmp.file("missing.kdr")));
    // Neither a missing name nor a dangling link resolves to a file, so neither counts as leaving.
    link(tmp.file("nowhere"), tmp.file("dangling.kdr"));
    EXPECT_FALSE(LeavesItsFolder(tmp.file("dangling.kdr")));
}

}  // namespace
