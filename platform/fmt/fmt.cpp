/*
 * Builds text from a format and typed arguments: formatArgs copies literal characters, turns "%%"
 * into '%', and hands every other '%' to parseDirective, then appends text as it is or formats
 * numbers through formatInteger or formatReal, both padding with pad. Arguments are consumed in
 * order, one per directive, and any mismatch of type, count or modifier returns nullopt rather
 * than partial output.
 */
#include "platform/fmt/fmt.h"

#include <charconv>
#include <cstdint>

#include "platform/fmt/directive.h"

namespace fmt {

namespace {

using detail::Directive;

// Right-justifies body to width with fill; a width of -1, or a body already that wide, appends it
// unchanged. With zero fill the minus sign goes first: "-42" at width 6 gives "-00042", not
// "000-42".
void pad(std::string& out, std::string_view body, int width, char fill) {
    if (width > 0 && body.size() < static_cast<size_t>(width)) {
        const size_t n = static_cast<size_t>(width) - body.size();
        if (fill == '0' && !body.empty() && body[0] == '-') {
            out += '-';
            out.append(n, '0');
            out.append(body.substr(1));
            return;
        }
        out.append(n, fill);
    }
    out.append(body);
}

bool formatInteger(std::string& out, const Directive& directive, long long v) {
    if (directive.precision > 0) return false;  // only p0 (zero fill) is defined for integers
    char buf[32];
    std::to_chars_result r;
    // For example -1 prints as ffffffff; a value below INT32_MIN is converted straight to unsigned
    // long long and prints all 16 digits.
    if (directive.conv == 'x') {
        // Negative 32-bit values show their two's-complement word, as a C int would.
        const unsigned long long u = (v < 0 && v >= INT32_MIN) ? static_cast<uint32_t>(static_cast<int32_t>(v))
                                                               : static_cast<unsigned long long>(v);
        r = std::to_chars(buf, buf + sizeof buf, u, 16);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, v);
    }
    // Hexadecimal always fills with zeros, decimal only with p0: 7 under %i[w4] gives "   7",
    // under %i[w4p0] "0007".
    const char fill = (directive.conv == 'x' || directive.precision == 0) ? '0' : ' ';
    pad(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), directive.width, fill);
    return true;
}

bool formatReal(std::string& out, const Directive& directive, double v) {
    // Without [pN] six decimals are printed; p0 rounds to a whole number and writes no decimal
    // point.
    const int decimals = directive.precision < 0 ? 6 : directive.precision;
    char buf[512];
    // Fixed notation writes every integer digit, so a huge value or many decimals can exceed buf;
    // to_chars then reports an error instead of writing past it.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return false;  // beyond any value the system prints
    pad(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), directive.width, ' ');
    return true;
}

}  // namespace

std::optional<std::string> formatArgs(std::string_view format, std::span<const Arg> args) {
    // The target part "%s<" is dropped only at the very start; anywhere else "%s" is an ordinary
    // text directive.
    if (format.substr(0, 3) == "%s<") format.remove_prefix(3);
    std::string out;
    size_t next = 0;
    size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (pos < format.size() && format[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        Directive directive;
        // A bad directive fails the whole call; on success pos stands after its modifiers.
        if (!detail::parseDirective(format, pos, directive)) return std::nullopt;
        // Each directive takes the next argument in order, and running out fails.
        if (next >= args.size()) return std::nullopt;
        const Arg& a = args[next++];
        switch (directive.conv) {
        case 's':
            // Text takes neither a width nor a precision.
            if (a.kind != Arg::Text || directive.width >= 0 || directive.precision >= 0) return std::nullopt;
            out.append(a.s);
            break;
        case 'i':
        case 'd':
        case 'x':
            if (a.kind != Arg::Int || !formatInteger(out, directive, a.i)) return std::nullopt;
            break;
        case 'f':
            if (a.kind != Arg::Real || !formatReal(out, directive, a.d)) return std::nullopt;
            break;
        }
        // The argument has been written by now, but out is discarded with the nullopt, so no
        // partial text escapes.
        if (directive.term >= 0 || directive.discard) return std::nullopt;  // scanning modifiers only
    }
    // Surplus arguments fail as well: TryFmt("%i", 1, 2) gives nullopt.
    if (next != args.size()) return std::nullopt;
    return out;
}

}  // namespace fmt
