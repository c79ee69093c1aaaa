#include "shared/datetime_words.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTimeWords, BuildAndReadBack) {
    EXPECT_EQ(kd::makeDateWord(2004, 3, 5), 0x20040305);
    EXPECT_EQ(kd::makeTimeWord(23, 59, 59), 0x23595900);
    const kd::DateFields d = kd::dateFields(0x19991231);
    EXPECT_EQ(d.year, 1999);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
    const kd::TimeFields t = kd::timeFields(0x07080912);  // low byte ignored
    EXPECT_EQ(t.hours, 7);
    EXPECT_EQ(t.minutes, 8);
    EXPECT_EQ(t.seconds, 9);
}

TEST(DateTimeWords, ValidityOfDigits) {
    struct Case {
        int32_t word;
        bool date;
        bool time;
    };
    const Case cases[] = {
        {0x20040305, true, true},   {0x2004030A, false, true},  // day digit A
        {0x200A0305, false, false},                             // year (and minute) digit A
        {0x235959FF, false, true},                              // time's low byte is not looked at
        {0x235A5900, false, false},                             // minute digit A
        {0x2F000000, false, false},                             // hour digit F
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kd::isValidBcdDate(c.word), c.date) << std::hex << c.word;
        EXPECT_EQ(kd::isValidBcdTime(c.word), c.time) << std::hex << c.word;
    }
}

}  // namespace
