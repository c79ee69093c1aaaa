#pragma once
// Fixed character fields of the binary records: a terminated text, the rest of
// the field holding whatever was there before.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace kd {

// The text up to the first NUL, or the whole field when it holds none.
template <size_t N>
std::string textOf(const char (&field)[N]) {
    const void* end = std::memchr(field, 0, N);
    const size_t n = end ? static_cast<size_t>(static_cast<const char*>(end) - field) : N;
    return std::string(field, n);
}

// Stores text, cut to N - 1 characters, and its terminator; bytes after the
// terminator keep their former contents.
template <size_t N>
void setText(char (&field)[N], std::string_view text) {
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

}  // namespace kd
