/*
 * Tests building and parsing of condition lines. conditionLine writes the quantity name, the
 * direction and the threshold with six decimals, joined by escape sequences. parseConditionLine
 * reads the direction and threshold back and takes the quantity number from its caller. The cases
 * cover round trips over several quantities, a process-wide comma-decimal locale, and damaged
 * lines that must still parse.
 */
#include "agent/conditions/condition_line.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace {

using agent::conditionLine;
using agent::parseConditionLine;

TEST(ConditionLine, IsQuantityColumnDirectionColumnAndThresholdWithSixDecimals) {
    EXPECT_EQ(conditionLine("Utrms1", "<", 200), "Utrms1\033p100l<\033p200l200.000000");
    EXPECT_EQ(agent::conditionPrefix("f", ">"), "f\033p100l>");
}

struct RoundTrip {
    const char* quantity;
    int quantityValue;
    const char* direction;
    double threshold;
    int expectedDirection;
};

class ConditionRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The expected direction is 1 for "<" and 0 for ">".
TEST_P(ConditionRoundTrip, ParsesBackToTheSameCondition) {
    const RoundTrip& c = GetParam();
    const kd::TriggerCondition t =
        parseConditionLine(conditionLine(c.quantity, c.direction, c.threshold), c.quantityValue);
    EXPECT_EQ(t.quantity, c.quantityValue);
    EXPECT_EQ(t.direction, c.expectedDirection);
    // The tolerance allows for the six written decimals. Example: 123456.789 is written as
    // 123456.789000 and read back within 5e-7.
    EXPECT_NEAR(t.threshold, c.threshold, 5e-7);
}

INSTANTIATE_TEST_SUITE_P(Lines, ConditionRoundTrip,
                         ::testing::Values(RoundTrip{"Utrms1", 0, "<", 200.0, 1}, RoundTrip{"Utrms4", 3, ">", 253.5, 0},
                                           RoundTrip{"Itrms2", 5, ">", 0.125, 0}, RoundTrip{"f", 8, "<", 49.5, 1},
                                           RoundTrip{"f", 8, ">", 50.25, 0}, RoundTrip{"Itrms4", 7, "<", -3.75, 1},
                                           RoundTrip{"Utrms2", 1, ">", 0.0, 0},
                                           RoundTrip{"Utrms3", 2, ">", 123456.789, 0}));

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

// A comma-decimal locale in the process (C and C++) must not change what is
// written or read.
TEST(ConditionLine, IsWrittenAndReadInTheCLocaleWhateverTheProcessLocale) {
    // Both the C and the C++ global locales are saved. The C++ locale gets a comma decimal point,
    // and several comma-decimal names are tried for C. The first one the system has is kept, and
    // if none exists only the C++ locale changes.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    const std::locale previousCpp = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    const std::string line = conditionLine("Utrms1", ">", 207.5);
    const kd::TriggerCondition t = parseConditionLine(line, 0);
    // Both locales are restored before the checks, so later tests run with the process locale as
    // it was.
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previousCpp);
    EXPECT_EQ(line, "Utrms1\033p100l>\033p200l207.500000");
    EXPECT_EQ(t.threshold, 207.5);
}

struct Damaged {
    std::string line;
    int direction;
    double threshold;
};

// Lines that did not come from the insert (a damaged sheet state) still give
// a condition, never a fault: no '>' after the first column means "below",
// no number after the second means 0.
TEST(ConditionLine, DamagedLinesGiveTheRulesDefaults) {
    // The quantity 4 passed to the parser must come back in every case, whatever the line holds.
    const Damaged cases[] = {
        {"Utrms1", 1, 0.0},
        {"Utrms1\033p100l>", 0, 0.0},
        {"Utrms1\033p100l", 1, 0.0},
        {"Utrms1\033p100l>\033p200labc", 0, 0.0},
        {"Utrms1\033p100l<\033p200l", 1, 0.0},
        {"\033p200l12.5", 1, 12.5},
        {"", 1, 0.0},
    };
    for (const Damaged& c : cases) {
        const kd::TriggerCondition t = parseConditionLine(c.line, 4);
        EXPECT_EQ(t.quantity, 4);
        EXPECT_EQ(t.direction, c.direction) << c.line;
        EXPECT_EQ(t.threshold, c.threshold) << c.line;
    }
}

}  // namespace
