#pragma once
// One conversion of the formatting language: "%c" plus optional "[...]" modifiers.
#include <cstddef>
#include <string_view>

namespace fmt::detail {

struct Directive {
    char conv = 0;         // 's', 'i', 'd', 'x', 'f'
    int width = -1;        // [wN]
    int precision = -1;    // [pN]
    int term = -1;         // [tN]
    bool discard = false;  // [x]
};

// Parses the conversion starting just after a '%' at format[pos]; on success
// advances pos past it (and its modifiers) and returns true.
bool parseDirective(std::string_view format, size_t& pos, Directive& directive);

}  // namespace fmt::detail
