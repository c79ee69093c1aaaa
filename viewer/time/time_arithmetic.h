#pragma once
// The viewer's time arithmetic on packed BCD time words and "HH:MM:SS" texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace viewer {

// The time word that many seconds later; the hours wrap at 24 (the caller keeps
// its date word), bits 7-0 of the result are 0.
int32_t AddTime(int32_t timeWord, int32_t seconds);

struct DateTimeWords {
    int32_t date = 0, time = 0;
};
// The date and time words of the moment that many seconds later: the time
// word as AddTime gives it, the date word moved by the midnights passed (and
// kept word for word when none is).
DateTimeWords AddDateTime(int32_t dateWord, int32_t timeWord, int32_t seconds);

// Seconds given by an "HH:MM:SS" text: three numbers, each ended by any one
// character.
double Time2Float(std::string_view text);

// The text of a duration that is no number (or none a window can last).
inline constexpr const char* kNoDuration = "--:--:--";

// Seconds as "HH:MM:SS"; the hours are not wrapped, fractions are cut off.
// A negative duration of a whole second or more reads "-HH:MM:SS" (less
// than one is cut to "00:00:00"); NaN and infinities read kNoDuration.
std::string Float2Time(float seconds);

}  // namespace viewer
