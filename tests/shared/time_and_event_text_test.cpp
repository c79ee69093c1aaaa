/*
 * Checks the text helpers: date and time words shown digit by digit, second and tick counts turned
 * into durations, dates with month names, and trigger numbers turned into condition or input
 * descriptions. Each test lists pairs of produced and expected text and compares them in one loop.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "shared/datetime_words.h"
#include "shared/event_text.h"
#include "shared/time_text.h"

namespace {

TEST(TimeText, DateAndTimeWords) {
    struct Case {
        std::string got;
        const char* want;
    };
    // A date word holds the year in its top two bytes, then month and day, one hex digit per shown
    // digit: 0x20040305 reads 05.03.2004, and a time word holds hours, minutes and seconds in its
    // upper three bytes.
    const Case cases[] = {
        {kd::LongRVT2Date(0x20040305, kd::kAgentDateSeparator), "05.03.2004"},
        {kd::LongRVT2Date(0x20040305, kd::kViewerDateSeparator), "05-03-2004"},
        {kd::LongRVT2Date(kd::makeDateWord(1999, 12, 31), '.'), "31.12.1999"},
        {kd::LongRVT2Date(0, '.'), "00.00.0000"},
        {kd::LongRVT2Time(0x23595900), "23:59:59"},
        {kd::LongRVT2Time(0x235959FF), "23:59:59"},  // low byte ignored
        {kd::LongRVT2Time(0x00000000), "00:00:00"},
        {kd::LongRVT2Time(0x09080700), "09:08:07"},
        // Non-decimal digits are shown as they stand in the word.
        {kd::LongRVT2Date(0x2004030A, '.'), "0a.03.2004"},
        {kd::LongRVT2Date(static_cast<int32_t>(0xFFFF1F2F), '-'), "2f-1f-ffff"},
        {kd::LongRVT2Time(0x2A5F0000), "2a:5f:00"},
        {kd::LongRVT2Time(static_cast<int32_t>(0xFF000000)), "ff:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(TimeText, SecondCountsAndDates) {
    struct Case {
        std::string got;
        const char* want;
    };
    // Up to 89999 s (24:59:59) hours pass 24 without a day count; from 90000 s days are shown.
    // LONG_MIN's magnitude, 9223372036854775808 s, is 106751991167300 days and 55808 s, which is
    // 15:30:08. Ticks2String multiplies ticks by seconds per tick, so 25 × 0.2 = 5 s; negative
    // totals show as zero and a too-large product is capped. Date2Asc leaves the month out when it
    // is outside 1 to 12.
    const Case cases[] = {
        {kd::Time2Asc(0), "00:00:00"},
        {kd::Time2Asc(59), "00:00:59"},
        {kd::Time2Asc(3661), "01:01:01"},
        {kd::Time2Asc(86400), "24:00:00"},
        {kd::Time2Asc(89999), "24:59:59"},
        {kd::Time2Asc(90000), "01 d 01:00:00"},
        {kd::Time2Asc(3 * 86400 + 5 * 3600 + 7 * 60 + 9), "03 d 05:07:09"},
        // Below zero: the length after a minus, as the viewer's durations read.
        {kd::Time2Asc(-1), "-00:00:01"},
        {kd::Time2Asc(-3661), "-01:01:01"},
        {kd::Time2Asc(-90000), "-01 d 01:00:00"},
        {kd::Time2Asc(LONG_MIN), "-106751991167300 d 15:30:08"},
        {kd::Ticks2String(-5, 1.0), "00 h 00 min 00 s"},
        {kd::Ticks2String(25, 0.2), "00 h 00 min 05 s"},
        {kd::Ticks2String(3725, 1.0), "01 h 02 min 05 s"},
        {kd::Ticks2String(1, 1e300), "2500000000000 h 00 min 00 s"},  // bounded, not undefined
        {kd::Date2Asc(5, 3, 2004), "05. March 2004"},
        {kd::Date2Asc(1, 12, 99), "01. December 0099"},
        {kd::Date2Asc(1, 13, 2004), "01. 2004"},
        {kd::Date2Asc(1, 0, 2004), "01. 2004"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    // CorrectTime leaves this valid time word unchanged.
    EXPECT_EQ(kd::CorrectTime(0x12345600), 0x12345600);
}

TEST(EventText, DecodesConditionsAndInputs) {
    // Rows are quantity, direction and threshold; row 3 has direction 7, row 4 a quantity without
    // a name and row 5 a negative quantity.
    const std::vector<kd::TriggerCondition> table = {
        {0, 0, 253.0}, {5, 1, 1.5}, {8, 0, 50.5}, {3, 7, -2.0}, {9, 0, 1.0}, {-1, 0, 1.0},
    };
    // Each named input is preceded by nine spaces.
    const std::string nine(9, ' ');
    struct Case {
        int32_t number;
        int32_t mask;
        std::string want;
    };
    // A non-negative number indexes the table, and the mask does not affect it (number 2 with mask
    // 0 still gives text). A negative number is negated and its bits 0 to 3 name inputs 0 to 3
    // where the mask has the same bit: −5 gives 5, bits 0 and 2, and mask 4 keeps only Input 2.
    const Case cases[] = {
        {0, 15, "Utrms1>253.000000 V"},
        {1, 15, "Itrms2<1.500000 A"},
        {2, 0, "f>50.500000 Hz"},
        {3, 15, "Utrms4<-2.000000 V"},  // any direction but 0 is "<"
        {-5, 15, nine + "Input 0" + nine + "Input 2"},
        {-5, 4, nine + "Input 2"},
        {-15, 15, nine + "Input 0" + nine + "Input 1" + nine + "Input 2" + nine + "Input 3"},
        {-48, 0x3F, ""},  // bits 4 and 5 are never named
        {-64, 15, ""},    // beyond the six input bits
        {-1, 0, ""},
        // Outside the tables: a clear mark, never a read past them.
        {6, 15, "?"},
        {INT_MAX, 15, "?"},
        {4, 15, "?"},       // quantity 9 has no name
        {5, 15, "?"},       // negative quantity
        {INT_MIN, 15, ""},  // its negation has no bits 0-5
        {INT_MIN + 1, 15, nine + "Input 0" + nine + "Input 1" + nine + "Input 2" + nine + "Input 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(kd::DecodeEventsID(table, c.number, c.mask), c.want) << c.number;
    // An empty table has no entry 0, so the result is the "?" mark.
    EXPECT_EQ(kd::DecodeEventsID({}, 0, 15), "?");
    // The unit follows the threshold after a single space.
    const std::string hz = kd::DecodeEventsID(table, 2, 0);
    EXPECT_EQ(hz.substr(hz.size() - 3), " Hz");
}

}  // namespace
