#include "shared/time_text.h"

#include <cmath>

#include "platform/fmt/fmt.h"

namespace kd {

std::string LongRVT2Date(int32_t dateWord, char separator) {
    const auto w = static_cast<uint32_t>(dateWord);
    const std::string sep(1, separator);
    return fmt::Fmt("%x[w2p0]%s%x[w2p0]%s%x[w4p0]", w & 0xFF, sep, (w >> 8) & 0xFF, sep, (w >> 16) & 0xFFFF);
}

std::string LongRVT2Time(int32_t timeWord) {
    // The hour byte is printed in hex like the other two fields: for every BCD
    // hour this is the same as reading its hex text back as a decimal number,
    // and a non-decimal digit stays visible instead of being half read.
    const auto w = static_cast<uint32_t>(timeWord);
    return fmt::Fmt("%x[w2p0]:%x[w2p0]:%x[w2p0]", w >> 24, (w >> 16) & 0xFF, (w >> 8) & 0xFF);
}

std::string Time2Asc(long seconds) {
    // A count below zero reads as its length after a minus, the way the
    // viewer's durations do; the length is taken unsigned, so the smallest
    // long has one too.
    const bool negative = seconds < 0;
    const unsigned long length =
        negative ? 0UL - static_cast<unsigned long>(seconds) : static_cast<unsigned long>(seconds);
    const auto h = static_cast<long long>(length / 3600);
    const auto m = static_cast<long long>(length % 3600 / 60);
    const auto s = static_cast<long long>(length % 60);
    const std::string sign = negative ? "-" : "";
    if (h < 25) return fmt::Fmt("%s%i[w2p0]:%i[w2p0]:%i[w2p0]", sign, h, m, s);
    return fmt::Fmt("%s%i[w2p0] d %i[w2p0]:%i[w2p0]:%i[w2p0]", sign, h / 24, h % 24, m, s);
}

std::string Ticks2String(long ticks, double secondsPerTick) {
    if (ticks < 0) ticks = 0;
    const double product = static_cast<double>(ticks) * secondsPerTick;
    // Keep the truncation to an integer defined for any factor.
    const long long s = std::isfinite(product) && product > 0 ? static_cast<long long>(std::fmin(product, 9.0e15)) : 0;
    return fmt::Fmt("%i[w2p0] h %i[w2p0] min %i[w2p0] s", s / 3600, (s / 60) % 60, s % 60);
}

std::string Date2Asc(int day, int month, int year) {
    static const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
    std::string text = fmt::Fmt("%i[w2p0]. ", day);
    if (month >= 1 && month <= 12) text += fmt::Fmt("%s ", kMonths[month - 1]);
    return text + fmt::Fmt("%i[w4p0]", year);
}

int32_t CorrectTime(int32_t value) { return value; }

}  // namespace kd
