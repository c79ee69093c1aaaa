#pragma once
// The analyzer's packed BCD date and time words.
//   date: bits 31-16 year (4 digits), 15-8 month (2 digits), 7-0 day (2 digits)
//   time: bits 31-24 hours, 23-16 minutes, 15-8 seconds; bits 7-0 unused
#include <cstdint>

namespace kd {

struct DateFields {
    int year = 0;
    int month = 0;
    int day = 0;
};
struct TimeFields {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
};

// Builds the words from decimal fields; each field keeps only as many decimal
// digits as its place holds (year 4, the others 2), negative fields count as 0.
int32_t makeDateWord(int year, int month, int day);
int32_t makeTimeWord(int hours, int minutes, int seconds);

// Reads the decimal fields back. A nibble above 9 is taken at its value
// (callers that need sound words check them first).
DateFields dateFields(int32_t dateWord);
TimeFields timeFields(int32_t timeWord);

// True when every digit of the fields holds 0-9 (the unused low byte of the time
// word is not looked at). Ranges such as month 1-12 are not checked.
bool isValidBcdDate(int32_t dateWord);
bool isValidBcdTime(int32_t timeWord);

}  // namespace kd
