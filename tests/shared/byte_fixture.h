/*
 * Little-endian helpers that write and read 32- and 64-bit integers, float and double bit
 * patterns, and raw text at byte offsets of a vector, so tests can build blocks without the codecs
 * under test. Every write and integer read goes through at(), so an offset past the end throws
 * std::out_of_range.
 */
#pragma once
// Hand-made little-endian byte fixtures, written independently of the codecs.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kdtest {

using Bytes = std::vector<uint8_t>;

inline void put32(Bytes& b, size_t off, uint32_t v) {
    // Byte i holds bits 8i to 8i+7; for example, 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) b.at(off + i) = static_cast<uint8_t>(v >> (8 * i));
}
inline void put64(Bytes& b, size_t off, uint64_t v) {
    for (int i = 0; i < 8; ++i) b.at(off + i) = static_cast<uint8_t>(v >> (8 * i));
}
inline uint32_t get32(const Bytes& b, size_t off) {
    uint32_t v = 0;
    // The loop reads from the highest byte down, so each shift moves the earlier bytes up.
    for (int i = 3; i >= 0; --i) v = v << 8 | b.at(off + i);
    return v;
}
inline uint64_t get64(const Bytes& b, size_t off) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | b.at(off + i);
    return v;
}
inline uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}
inline uint64_t doubleBits(double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}
// No terminator is written, so a text relies on the zero bytes already in the buffer after it.
inline void putText(Bytes& b, size_t off, const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) b.at(off + i) = static_cast<uint8_t>(s[i]);
}
inline std::string textAt(const Bytes& b, size_t off, size_t n) {
    // Copies exactly n bytes, keeping any zero bytes inside the range.
    return std::string(b.begin() + static_cast<long>(off), b.begin() + static_cast<long>(off + n));
}

}  // namespace kdtest
