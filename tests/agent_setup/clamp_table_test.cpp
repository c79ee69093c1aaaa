/*
 * Tests the parsing of a clamp table. Single lines become a nominal current and a name. In a whole
 * table, an empty line ends the reading, and one bad line refuses the whole table with an error
 * that names the line. The file CLAMPS.CFG is read from the program folder, including its missing,
 * too-long and empty cases.
 */
#include "agent/ranges/clamp_table.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

using agent::ClampTable;

struct Line {
    std::string text;
    bool ok;
    std::string name;
    float nominal;
};

TEST(ClampTable, Lines) {
    // With a tab, the text after the first tab is the name, and any further tabs stay in it.
    // Without a tab, the leading number is the nominal and the whole line is the name. Zero,
    // negative, non-numeric and overflowing numbers are refused, as are 100001 and a name holding
    // an escape sequence.
    const Line cases[] = {
        {"20\tClamp 20 A", true, "Clamp 20 A", 20},
        {"1000\tRogowski\t1000 A", true, "Rogowski\t1000 A", 1000},
        {" 5 \tSmall", true, "Small", 5},
        {"100\t", true, "", 100},
        {"200 A flex", true, "200 A flex", 200},  // no tab: the number at its start
        {"1", true, "1", 1},
        {"Clamp\t20", false, "", 0},
        {"\t20", false, "", 0},
        {"20A\tClamp", false, "", 0},
        {"0\tNothing", false, "", 0},
        {"-5\tNegative", false, "", 0},
        {"100001\tHuge", false, "", 0},
        {"99999999999999999999\tOverflow", false, "", 0},
        {"20\tBad\033p10lname", false, "", 0},
    };
    for (const Line& c : cases) {
        agent::ClampEntry entry;
        std::string reason;
        EXPECT_EQ(agent::parseClampLine(c.text, entry, reason), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(entry.name, c.name);
            EXPECT_EQ(entry.nominal, c.nominal);
        } else {
            EXPECT_FALSE(reason.empty());
        }
    }
}

TEST(ClampTable, StopsAtTheFirstEmptyLine) {
    const ClampTable t = agent::parseClampTable({"20\tA", "", "50\tB"});
    ASSERT_EQ(t.status, ClampTable::Ok);
    ASSERT_EQ(t.clamps.size(), 1u);
    EXPECT_EQ(t.clamps[0].name, "A");
}

TEST(ClampTable, AMalformedLineRefusesTheWholeTableAndSaysWhere) {
    const ClampTable t = agent::parseClampTable({"20\tA", "x\tB", "50\tC"});
    EXPECT_EQ(t.status, ClampTable::Malformed);
    EXPECT_TRUE(t.clamps.empty());
    EXPECT_EQ(t.error, "CLAMPS.CFG, line 2: no nominal current");
}

TEST(ClampTable, ReadFromTheProgramFolder) {
    kdtest::TempFolder folder;
    // Before the file is written the status is Missing. The path is expected to point into the
    // temp folder.
    EXPECT_EQ(agent::readClampTable(agent::clampTablePath()).status, ClampTable::Missing);
    // The lines end in CRLF. Two clamps are read, and "5\tIgnored" is dropped because it comes
    // after the empty line.
    folder.write("CLAMPS.CFG", std::string("20\tClamp 20 A\r\n1000\tFlex 1000 A\r\n\r\n5\tIgnored\r\n"));
    EXPECT_EQ(agent::clampTablePath(), folder.file("CLAMPS.CFG"));
    const ClampTable t = agent::readClampTable(agent::clampTablePath());
    ASSERT_EQ(t.status, ClampTable::Ok);
    ASSERT_EQ(t.clamps.size(), 2u);
    EXPECT_EQ(t.clamps[1].name, "Flex 1000 A");
    EXPECT_EQ(t.clamps[1].nominal, 1000.0f);

    folder.write("CLAMPS.CFG", std::string(5000, '7'));
    const ClampTable longLine = agent::readClampTable(agent::clampTablePath());
    EXPECT_EQ(longLine.status, ClampTable::Malformed);
    EXPECT_EQ(longLine.error, "CLAMPS.CFG, line 1: the line is too long");

    // An empty file gives Ok with no clamps, not Missing.
    folder.write("CLAMPS.CFG", std::string());
    const ClampTable empty = agent::readClampTable(agent::clampTablePath());
    EXPECT_EQ(empty.status, ClampTable::Ok);
    EXPECT_TRUE(empty.clamps.empty());
}

}  // namespace
