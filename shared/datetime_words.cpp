/*
 * Packs decimal date and time fields into BCD words, one digit per 4-bit nibble, and unpacks them
 * again. The validity checks only test that each nibble holds 0-9.
 */
#include "shared/datetime_words.h"

namespace kd {

namespace {

// Only the lowest digits are kept: toBcd(1234, 4) gives 0x1234, and toBcd(123, 2) gives 0x23.
uint32_t toBcd(int value, int digits) {
    if (value < 0) value = 0;
    uint32_t out = 0;
    for (int i = 0; i < digits; ++i) {
        out |= static_cast<uint32_t>(value % 10) << (4 * i);
        value /= 10;
    }
    return out;
}

int fromBcd(uint32_t bits, int digits) {
    int value = 0;
    // Nibbles are read from the most significant down. A nibble above 9 is added at its value, so
    // 0x1A reads as 20.
    for (int i = digits - 1; i >= 0; --i) value = value * 10 + static_cast<int>((bits >> (4 * i)) & 0xF);
    return value;
}

bool decimalDigits(uint32_t bits, int digits) {
    for (int i = 0; i < digits; ++i)
        if (((bits >> (4 * i)) & 0xF) > 9) return false;
    return true;
}

}  // namespace

int32_t makeDateWord(int year, int month, int day) {
    return static_cast<int32_t>(toBcd(year, 4) << 16 | toBcd(month, 2) << 8 | toBcd(day, 2));
}

int32_t makeTimeWord(int hours, int minutes, int seconds) {
    return static_cast<int32_t>(toBcd(hours, 2) << 24 | toBcd(minutes, 2) << 16 | toBcd(seconds, 2) << 8);
}

DateFields dateFields(int32_t dateWord) {
    const auto w = static_cast<uint32_t>(dateWord);
    return {fromBcd(w >> 16, 4), fromBcd((w >> 8) & 0xFF, 2), fromBcd(w & 0xFF, 2)};
}

TimeFields timeFields(int32_t timeWord) {
    const auto w = static_cast<uint32_t>(timeWord);
    return {fromBcd(w >> 24, 2), fromBcd((w >> 16) & 0xFF, 2), fromBcd((w >> 8) & 0xFF, 2)};
}

bool isValidBcdDate(int32_t dateWord) { return decimalDigits(static_cast<uint32_t>(dateWord), 8); }

// The word is shifted right by 8 so the unused low byte is skipped and only the six field digits
// are tested.
bool isValidBcdTime(int32_t timeWord) { return decimalDigits(static_cast<uint32_t>(timeWord) >> 8, 6); }

}  // namespace kd
