#pragma once
// The run-time's formatting language, always in the C locale.
//
// Fmt: "%s" text, "%i"/"%d" integer, "%x" hexadecimal integer (lower case),
// "%f" floating point, "%%" a percent sign; modifiers in brackets after the
// specifier:
//   [wN]  field width N, right-justified. Integers pad with blanks unless p0
//         is given; "%x" always pads with zeros ("%x[w6]" gives six digits).
//   [pN]  for "%f" the number of decimals (default 6); for "%i"/"%x" only p0,
//         which means leading zeros up to the width ("%i[w2p0]").
// A format may start with the run-time's target part "%s<", which is skipped.
// Arguments are typed: integers for %i/%d/%x, float or double for %f, text for
// %s. A wrong type, a missing or surplus argument, or an unknown specifier or
// modifier makes TryFmt return nothing (Fmt then gives "").
//
// Scan: the format is the source part "%s", then ">", then the target formats
// "%i"/"%d", "%f" and "%s" with modifiers, and literal characters that must
// match the source:
//   %i, %f  skip blanks, then read a decimal number (C locale).
//   %s      without t: skips blanks and reads up to the next white space;
//   [tN]    reads up to (not including) the character with code N;
//   [x]     also consumes that terminating character;
//   [wN]    reads at most N characters.
// Returns how many targets were filled before the first field that did not
// match, or -1 when the format is unsound or a target has the wrong type.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace fmt {

struct Arg {
    enum Kind { Int, Real, Text } kind;
    long long i = 0;
    double d = 0;
    std::string_view s;
};

struct Target {
    enum Kind { Int, Long, Float, Double, Text } kind;
    void* p;
};

std::optional<std::string> formatArgs(std::string_view format, std::span<const Arg> args);
int scanArgs(std::string_view source, std::string_view format, std::span<const Target> targets);

namespace detail {

template <class T>
Arg toArg(const T& v) {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, char>) {
        static_assert(!sizeof(U), "pass a character as text or as int");
    } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
        return Arg{Arg::Int, static_cast<long long>(v), 0, {}};
    } else if constexpr (std::is_floating_point_v<U>) {
        return Arg{Arg::Real, 0, static_cast<double>(v), {}};
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        return Arg{Arg::Text, 0, 0, std::string_view(v)};
    } else {
        static_assert(!sizeof(U), "unsupported Fmt argument type");
    }
}

inline Target toTarget(int* p) { return {Target::Int, p}; }
inline Target toTarget(long* p) { return {Target::Long, p}; }
inline Target toTarget(float* p) { return {Target::Float, p}; }
inline Target toTarget(double* p) { return {Target::Double, p}; }
inline Target toTarget(std::string* p) { return {Target::Text, p}; }

}  // namespace detail

template <class... A>
std::optional<std::string> TryFmt(std::string_view format, const A&... args) {
    const std::array<Arg, sizeof...(A)> list{detail::toArg(args)...};
    return formatArgs(format, list);
}

template <class... A>
std::string Fmt(std::string_view format, const A&... args) {
    return TryFmt(format, args...).value_or(std::string());
}

template <class... T>
int Scan(std::string_view source, std::string_view format, T*... targets) {
    const std::array<Target, sizeof...(T)> list{detail::toTarget(targets)...};
    return scanArgs(source, format, list);
}

}  // namespace fmt
