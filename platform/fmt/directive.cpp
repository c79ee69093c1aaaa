/*
 * Parses one conversion of the formatting language after its '%': a conversion letter, then an
 * optional bracketed list of modifiers whose numbers fill a Directive. Both formatArgs and
 * scanArgs call it, and each then rejects the modifiers it has no use for.
 */
#include "platform/fmt/directive.h"

namespace fmt::detail {

namespace {

// Reads a run of decimal digits at pos into value and advances pos past them; false when no digit
// stands there or the number passes 100000, so "w007" gives 7 and a bare "w" fails.
bool readNumber(std::string_view s, size_t& pos, int& value) {
    const size_t start = pos;
    long v = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
        v = v * 10 + (s[pos] - '0');
        if (v > 100000) return false;  // no field of the language is that wide
        ++pos;
    }
    value = static_cast<int>(v);
    return pos > start;
}

}  // namespace

bool parseDirective(std::string_view format, size_t& pos, Directive& directive) {
    if (pos >= format.size()) return false;
    const char c = format[pos];
    if (c != 's' && c != 'i' && c != 'd' && c != 'x' && c != 'f') return false;
    // Reset, so modifiers not given keep their -1 and false defaults instead of values left from
    // an earlier directive.
    directive = Directive{};
    directive.conv = c;
    size_t p = pos + 1;
    // Modifiers are optional; without '[' the directive ends right after its letter, so in "%ix"
    // the x is left to the caller as text.
    if (p < format.size() && format[p] == '[') {
        ++p;
        while (p < format.size() && format[p] != ']') {
            // A modifier given twice keeps its last value; "[]" is accepted and changes nothing.
            const char m = format[p++];
            switch (m) {
            case 'w':
                if (!readNumber(format, p, directive.width)) return false;
                break;
            case 'p':
                if (!readNumber(format, p, directive.precision)) return false;
                break;
            case 't':
                if (!readNumber(format, p, directive.term) || directive.term > 255) return false;
                break;
            case 'x':
                directive.discard = true;
                break;
            default:
                return false;
            }
        }
        if (p >= format.size()) return false;  // no closing bracket
        ++p;
    }
    // pos moves only on success, so a failed parse leaves it on the conversion letter.
    pos = p;
    return true;
}

}  // namespace fmt::detail
