/*
 * Reads values out of a source text under a format made of "%s>" plus target directives, and
 * writes each into the caller's typed pointer. scanArgs makes two passes. The first parses every
 * directive and checks its conversion against the kind and number of targets. The second walks
 * format and source together, matching literals character by character and filling targets through
 * readInteger, readReal or readText until the first mismatch.
 */
#include <cctype>
#include <charconv>
#include <climits>
#include <string>

#include "platform/fmt/directive.h"
#include "platform/fmt/fmt.h"

namespace fmt {

namespace {

using detail::Directive;

// Casts to unsigned char because isspace is undefined for negative char values other than EOF.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void skipBlanks(std::string_view s, size_t& pos) {
    while (pos < s.size() && isBlank(s[pos])) ++pos;
}

// Reads an integer; false when no digits stand there or it does not fit.
bool readInteger(std::string_view s, size_t& pos, long long& v) {
    skipBlanks(s, pos);
    size_t p = pos;
    if (p < s.size() && s[p] == '+') ++p;  // from_chars takes only '-'
    // from_chars fails when no digits follow or the value leaves long long; pos then keeps its
    // place after the skipped blanks.
    const auto r = std::from_chars(s.data() + p, s.data() + s.size(), v);
    if (r.ec != std::errc()) return false;
    pos = static_cast<size_t>(r.ptr - s.data());
    return true;
}

// chars_format::general takes both fixed and exponent forms ("1.5e3" reads as 1500), and
// from_chars ignores the locale, so '.' is always the decimal point.
bool readReal(std::string_view s, size_t& pos, double& v) {
    skipBlanks(s, pos);
    size_t p = pos;
    if (p < s.size() && s[p] == '+') ++p;
    const auto r = std::from_chars(s.data() + p, s.data() + s.size(), v, std::chars_format::general);
    if (r.ec != std::errc()) return false;
    pos = static_cast<size_t>(r.ptr - s.data());
    return true;
}

// Without [tN] it skips leading blanks and stops at the next blank; with [tN] it keeps blanks and
// stops at byte N; [wN] caps the length in both cases, so width 3 on "abcdef" gives "abc".
bool readText(std::string_view s, size_t& pos, const Directive& directive, std::string& v) {
    const size_t limit = directive.width >= 0 ? static_cast<size_t>(directive.width) : std::string::npos;
    if (directive.term < 0) skipBlanks(s, pos);
    const size_t start = pos;
    bool terminated = false;
    while (pos < s.size() && pos - start < limit) {
        const char c = s[pos];
        if (directive.term >= 0 ? static_cast<unsigned char>(c) == directive.term : isBlank(c)) {
            terminated = true;
            break;
        }
        ++pos;
    }
    // An empty field counts only when the terminator stands right there: %s[t44] on ",x" gives "",
    // while at the end of the source, or under [w0], it fails.
    if (pos == start && !terminated) return false;  // nothing left to read
    v.assign(s.substr(start, pos - start));
    // Without [x] the terminator stays in the source, so the next format character must match it.
    if (terminated && directive.discard) ++pos;
    return true;
}

}  // namespace

int scanArgs(std::string_view source, std::string_view format, std::span<const Target> targets) {
    // Without the leading "%s>" the format is unsound, and -1 comes back before any target is
    // touched.
    if (format.substr(0, 3) != "%s>") return -1;
    format.remove_prefix(3);

    // Check the whole format against the targets first, so that a wrong type
    // never leaves half the targets written.
    size_t count = 0;
    for (size_t pos = 0; pos < format.size();) {
        if (format[pos++] != '%') continue;
        if (pos < format.size() && format[pos] == '%') {
            ++pos;
            continue;
        }
        Directive directive;
        // 'x' has no meaning when scanning, and more directives than targets makes the format
        // unsound.
        if (!detail::parseDirective(format, pos, directive) || directive.conv == 'x' || count >= targets.size())
            return -1;
        const Target::Kind k = targets[count++].kind;
        // %i and %d take int or long, %f float or double, %s std::string.
        const bool fits = directive.conv == 's'   ? k == Target::Text
                          : directive.conv == 'f' ? (k == Target::Float || k == Target::Double)
                                                  : (k == Target::Int || k == Target::Long);
        if (!fits) return -1;
    }
    // Fewer directives than targets also returns -1.
    if (count != targets.size()) return -1;

    int filled = 0;
    size_t src = 0;
    size_t next = 0;
    for (size_t pos = 0; pos < format.size();) {
        const char c = format[pos++];
        // A literal, or "%%" standing for a single '%', must equal the next source character
        // exactly; a blank in the format is matched like any other character.
        if (c != '%' || (pos < format.size() && format[pos] == '%')) {
            if (c == '%') ++pos;
            // Targets filled before the mismatch keep their new values, and later ones are left
            // untouched.
            if (src >= source.size() || source[src] != c) return filled;
            ++src;
            continue;
        }
        Directive directive;
        // This cannot fail: the first pass already parsed this same directive.
        detail::parseDirective(format, pos, directive);
        const Target& t = targets[next++];
        switch (directive.conv) {
        case 'i':
        case 'd': {
            long long v = 0;
            if (!readInteger(source, src, v)) return filled;
            if (t.kind == Target::Int) {
                // A value outside int leaves the target unwritten and ends the scan, as a mismatch
                // would.
                if (v < INT_MIN || v > INT_MAX) return filled;
                *static_cast<int*>(t.p) = static_cast<int>(v);
            } else {
                *static_cast<long*>(t.p) = static_cast<long>(v);
            }
            break;
        }
        case 'f': {
            double v = 0;
            if (!readReal(source, src, v)) return filled;
            if (t.kind == Target::Float)
                *static_cast<float*>(t.p) = static_cast<float>(v);
            else
                *static_cast<double*>(t.p) = v;
            break;
        }
        case 's': {
            std::string v;
            if (!readText(source, src, directive, v)) return filled;
            *static_cast<std::string*>(t.p) = std::move(v);
            break;
        }
        }
        // Only successful reads are counted, so the result never exceeds targets.size().
        ++filled;
    }
    return filled;
}

}  // namespace fmt
