#pragma once
// Texts of the analyzer's date and time words and of second counts.
//
// The words are printed digit by digit as hexadecimal, so a valid BCD word
// shows its decimal digits; a word with a non-decimal digit shows that digit as
// a hex letter (0x2004030A gives "0a.03.2004"). Callers that must not show such
// a text check the word first with isValidBcdDate / isValidBcdTime.
#include <cstdint>
#include <string>

namespace kd {

inline constexpr char kAgentDateSeparator = '.';
inline constexpr char kViewerDateSeparator = '-';

// Day, month and year joined by the separator: "05.03.2004" / "05-03-2004".
std::string LongRVT2Date(int32_t dateWord, char separator);

// "hh:mm:ss" of the time word; the unused low byte is ignored.
std::string LongRVT2Time(int32_t timeWord);

// "hh:mm:ss" up to 24:59:59, from 25 hours on "dd d hh:mm:ss"; a negative
// count reads as its length after a minus ("-00:00:01").
std::string Time2Asc(long seconds);

// "hh h mm min ss s" of ticks x secondsPerTick (negative ticks count as 0).
std::string Ticks2String(long ticks, double secondsPerTick);

// "05. March 2004"; a month outside 1-12 leaves out the month name.
std::string Date2Asc(int day, int month, int year);

// Returns its argument unchanged.
int32_t CorrectTime(int32_t value);

}  // namespace kd
