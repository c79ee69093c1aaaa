/*
 * Builds the bytes of one analyzer reply. In text format, answers are joined by ';' and the words
 * of an answer by ','. In packed format, each answer becomes a definite-length block, and words
 * are written as raw little-endian bytes. Callers add answers in order, and finish then hands the
 * bytes over and resets the answer count for the next reply.
 */
#include "sim/reply.h"

#include <bit>
#include <charconv>

namespace sim {
namespace {

// Writes the definite-length block header: a length of 1234 gives "#41234".
void blockHeader(std::string& out, size_t length) {
    char digits[24];
    auto r = std::to_chars(digits, digits + sizeof digits, length);
    out.push_back('#');
    out.push_back(static_cast<char>('0' + (r.ptr - digits)));
    out.append(digits, r.ptr);
}

void putLe(std::string& out, uint32_t v) {
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.append(b, 4);
}

}  // namespace

// Counts every answer, so the separator goes only before the second and later answers, and never
// in packed format, where blocks sit back to back.
void Reply::separate(char c) {
    if (answers_++ > 0 && !packed_) out_.push_back(c);
}

void Reply::text(std::string_view answer) {
    separate(';');
    if (packed_) blockHeader(out_, answer.size());
    out_.append(answer);
}

void Reply::beginWords(size_t count) {
    separate(';');
    firstWord_ = true;
    if (packed_) blockHeader(out_, 4 * count);
}

void Reply::word(int32_t v) {
    if (packed_) {
        putLe(out_, static_cast<uint32_t>(v));
        return;
    }
    if (!firstWord_) out_.push_back(',');
    firstWord_ = false;
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void Reply::word(float v) {
    if (packed_) {
        putLe(out_, std::bit_cast<uint32_t>(v));
        return;
    }
    if (!firstWord_) out_.push_back(',');
    firstWord_ = false;
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

std::string Reply::finish(char terminator) {
    out_.push_back(terminator);
    answers_ = 0;
    return std::move(out_);
}

}  // namespace sim
