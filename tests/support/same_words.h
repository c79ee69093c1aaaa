#pragma once
// Word by word comparison of prepared records with plainly computed ones.
// Every word must hold the same bits, except that two words that are both
// not a number count as the same: which of two such operands a sum passes on
// depends on the order the compiler gives the operands, and the readers take
// every such word as missing. Records that stand for a gap are compared
// strictly: they carry the written marker in every value word.
#include <bit>
#include <cmath>
#include <cstdint>

namespace kdtest {

inline bool sameWord(uint32_t a, uint32_t b, bool strict) {
    if (a == b) return true;
    return !strict && std::isnan(std::bit_cast<float>(a)) && std::isnan(std::bit_cast<float>(b));
}

// Whether every value word (from word 2 on) of a record is the marker.
inline bool allMarked(const uint32_t* words, size_t count) {
    for (size_t w = 2; w < count; ++w)
        if (words[w] != 0x7FFFFFFFu) return false;
    return count > 2;
}

}  // namespace kdtest
