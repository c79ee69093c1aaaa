/*
 * Converts between the model's variant values. A value counts as a number unless it holds a
 * string. toInt rounds a double to the nearest int and clamps it to the int range, a non-finite
 * value gives 0, and asType picks int or double storage by data type.
 */
#pragma once
// Conversions between the model's values, inside the model.
#include <cmath>
#include <string>

#include "platform/ui/model_types.h"

namespace ui::detail {

inline bool isNumber(const Value& v) { return !std::holds_alternative<std::string>(v); }

inline double toDouble(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* d = std::get_if<double>(&v)) return *d;
    // A string converts to 0.
    return 0;
}

inline int toInt(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    double d = toDouble(v);
    if (!std::isfinite(d)) return 0;
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    // lround rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(d));
}

inline bool sameValue(const Value& a, const Value& b) {
    if (isNumber(a) != isNumber(b)) return false;
    if (!isNumber(a)) return std::get<std::string>(a) == std::get<std::string>(b);
    // Ints and doubles compare by value, so 2 and 2.0 are the same value.
    return toDouble(a) == toDouble(b);
}

// A number stored as the control's data type wants it.
inline Value asType(DataType type, const Value& v) {
    if (type == DataType::Double) return toDouble(v);
    return toInt(v);
}

}  // namespace ui::detail
