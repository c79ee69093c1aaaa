/*
 * Tests the parsing layer beneath the VISA calls: resource names and their canonical spelling,
 * compiling and matching search expressions, single lines of the resource table, and the text from
 * viStatusDesc. Each test is table-driven, and every case is checked on its own with its input as
 * the failure message.
 */
#include <gtest/gtest.h>

#include "platform/visa/resource_expression.h"
#include "platform/visa/resource_name.h"
#include "platform/visa/resource_table.h"
#include "platform/visa/visa.h"

namespace {

using visa::ResourceEntry;

TEST(ResourceNames, AcceptedFormsHaveOneCanonicalSpelling) {
    struct Case {
        const char* text;
        const char* canonical;  // nullptr: refused
    } cases[] = {
        {"ASRL3::INSTR", "ASRL3::INSTR"},
        {"asrl3::instr", "ASRL3::INSTR"},
        {"ASRL12", "ASRL12::INSTR"},
        {"GPIB::14", "GPIB0::14::INSTR"},
        {"GPIB0::14::INSTR", "GPIB0::14::INSTR"},
        {"gpib1::7", "GPIB1::7::INSTR"},
        {"GPIB::31", nullptr},
        {"GPIB::", nullptr},
        {"GPIB::1::2::INSTR", nullptr},
        {"ASRL::INSTR", nullptr},
        {"ASRL3::SOCKET", nullptr},
        {"ASRL-1::INSTR", nullptr},
        {"ASRL99999999::INSTR", nullptr},
        {"TCPIP::127.0.0.1::INSTR", nullptr},
        {"", nullptr},
    };
    // Accepted names come out in upper case with the board number and ::INSTR filled in; for
    // example, GPIB::14 becomes GPIB0::14::INSTR and gpib1::7 becomes GPIB1::7::INSTR.
    for (const auto& c : cases) {
        auto n = visa::parseResourceName(c.text);
        if (!c.canonical) {
            EXPECT_FALSE(n) << c.text;
            continue;
        }
        ASSERT_TRUE(n) << c.text;
        EXPECT_EQ(n->canonical(), c.canonical);
    }
}

TEST(ResourceExpressions, TheInstrumentSearchPatternSelectsSerialPortsButZeroAndGpib) {
    // The cases show that matching ignores case and must cover the whole name, since ASRL1::INSTRX
    // fails. They also show that ASRL[^0]* allows no 0 before the first ::, so ASRL10 fails like
    // ASRL0.
    auto e = visa::ResourceExpression::compile("(ASRL[^0]*::?*INSTR)|(GPIB?*INSTR)");
    ASSERT_TRUE(e);
    struct Case {
        const char* name;
        bool match;
    } cases[] = {
        {"ASRL1::INSTR", true},    {"ASRL9::INSTR", true},
        {"asrl4::instr", true},    {"ASRL0::INSTR", false},
        {"ASRL10::INSTR", false},  {"GPIB0::14::INSTR", true},
        {"GPIB1::3::INSTR", true}, {"TCPIP0::1.2.3.4::INSTR", false},
        {"ASRL1::INSTRX", false},
    };
    for (const auto& c : cases) EXPECT_EQ(e->matches(c.name), c.match) << c.name;
}

TEST(ResourceExpressions, MalformedExpressionsAreRefused) {
    // The bad inputs are an empty string, an unclosed parenthesis, an unclosed bracket, a leading
    // * with nothing before it to repeat, and a trailing backslash.
    for (const char* bad : {"", "(ASRL", "ASRL[1", "*INSTR", "ASRL\\"})
        EXPECT_FALSE(visa::ResourceExpression::compile(bad)) << bad;
    auto literal = visa::ResourceExpression::compile("ASRL1.INSTR");
    ASSERT_TRUE(literal);
    // Outside the special characters, every character must match itself.
    EXPECT_FALSE(literal->matches("ASRL1xINSTR")) << "a dot is literal";
}

TEST(ResourceTableLines, OnlyDevicesUnderDevAndLoopbackEndpointsAreTaken) {
    using K = ResourceEntry::Kind;
    struct Case {
        const char* line;
        bool entry;
        K kind;
    } cases[] = {
        {"ASRL1::INSTR serial /dev/ttyS0", true, K::Serial},
        {"  ASRL2   serial   /dev/pts/7   # a pty", true, K::Serial},
        {"GPIB::14 tcp 127.0.0.1:5025", true, K::Tcp},
        {"ASRL3::INSTR serial /tmp/fake", true, K::Refused},
        {"ASRL3::INSTR serial /dev/../etc/passwd", true, K::Refused},
        {"ASRL3::INSTR serial /dev/", true, K::Refused},
        {"ASRL3::INSTR serial dev/ttyS0", true, K::Refused},
        {"GPIB::14 tcp 10.0.0.1:5025", true, K::Refused},
        {"GPIB::14 tcp localhost:5025", true, K::Refused},
        {"GPIB::14 tcp 127.0.0.1:0", true, K::Refused},
        {"GPIB::14 tcp 127.0.0.1:70000", true, K::Refused},
        {"GPIB::14 tcp 127.0.0.1:50x", true, K::Refused},
        {"GPIB::14 pipe /dev/null", true, K::Refused},
        {"GPIB::14 tcp 127.0.0.1:5025 extra", true, K::Refused},
        {"GPIB::14", true, K::Refused},
        {"# only a comment", false, K::Refused},
        {"", false, K::Refused},
        {"COM1 serial /dev/ttyS0", false, K::Refused},
    };
    // A line with a parsable name still yields an entry when its link is refused, so opening that
    // name can report a setup error. Refused cases include a path that leaves /dev after .., /dev
    // itself, a relative path, a non-loopback or named host, port 0, a port above 65535 or one
    // that is not numeric, an unknown kind, an extra field and a missing link. Comments, blank
    // lines and unparsable names yield no entry at all.
    for (const auto& c : cases) {
        auto e = visa::parseTableLine(c.line);
        EXPECT_EQ(e.has_value(), c.entry) << c.line;
        // kind is compared only where an entry is both expected and present.
        if (e && c.entry) {
            EXPECT_EQ(e->kind, c.kind) << c.line;
        }
    }
    // These dereferences rely on the line parsing, which the Tcp case in the table above already
    // shows.
    auto tcp = visa::parseTableLine("GPIB::14 tcp 127.0.0.1:5025");
    EXPECT_EQ(tcp->port, 5025);
    EXPECT_EQ(tcp->name.canonical(), "GPIB0::14::INSTR");
}

TEST(StatusDescriptions, KnownCodesHaveTheirNameUnknownOnesAWarning) {
    char text[visa::VI_FIND_BUFLEN];
    EXPECT_EQ(visa::viStatusDesc(visa::VI_NULL, visa::VI_ERROR_TMO, text), visa::VI_SUCCESS);
    // rfind with position 0 checks that the text begins with the status name.
    EXPECT_EQ(std::string(text).rfind("VI_ERROR_TMO:", 0), 0u);
    EXPECT_EQ(visa::viStatusDesc(visa::VI_NULL, visa::VI_ERROR_RSRC_NFOUND, text), visa::VI_SUCCESS);
    EXPECT_EQ(std::string(text).rfind("VI_ERROR_RSRC_NFOUND:", 0), 0u);
    // An unknown code returns a warning and text that carries the code in hex: -12345, taken as a
    // 32-bit value, is FFFFCFC7.
    EXPECT_EQ(visa::viStatusDesc(visa::VI_NULL, -12345, text), visa::VI_WARN_UNKNOWN_STATUS);
    EXPECT_NE(std::string(text).find("FFFFCFC7"), std::string::npos);
}

}  // namespace
