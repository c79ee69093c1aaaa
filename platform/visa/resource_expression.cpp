/*
 * Turns a VISA resource expression into a case-insensitive ECMAScript regex that must match a
 * whole name. translate rewrites the VISA grammar one character at a time, and compile wraps the
 * result in a shared regex that matches then applies.
 */
#include "platform/visa/resource_expression.h"

#include <string_view>

namespace visa {
namespace {

bool isRegexSpecial(char c) { return std::string_view(".^$\\{}()[]|*+?").find(c) != std::string_view::npos; }

// VISA's grammar maps onto ECMAScript: "?" is any one character, "*" and "+"
// repeat the item before, brackets, "|" and "()" are the same; everything else
// is literal.
std::optional<std::string> translate(const std::string& e) {
    std::string out;
    bool inList = false;
    for (size_t i = 0; i < e.size(); ++i) {
        char c = e[i];
        if (c == '\\') {
            // A trailing backslash has nothing to escape, so the expression is refused.
            if (++i == e.size()) return std::nullopt;
            out += '\\';
            out += e[i];
            continue;
        }
        // Inside brackets every character but "]" passes through unchanged, so a range such as
        // "[0-9]" keeps its meaning.
        if (inList) {
            if (c == ']') inList = false;
            out += c;
            continue;
        }
        switch (c) {
        case '?':
            out += '.';
            break;
        case '*':
        case '+':
        case '|':
        case '(':
        case ')':
            out += c;
            break;
        case '[':
            inList = true;
            out += c;
            if (i + 1 < e.size() && e[i + 1] == '^') out += e[++i];
            break;
        default:
            if (isRegexSpecial(c)) out += '\\';
            out += c;
        }
    }
    // An unclosed "[" is refused.
    if (inList) return std::nullopt;
    return out;
}

}  // namespace

std::optional<ResourceExpression> ResourceExpression::compile(const std::string& expression) {
    auto pattern = translate(expression);
    // An expression that translates to nothing is refused. For example, "GPIB?*" becomes
    // "GPIB..*", which matches any GPIB name; an invalid pattern makes std::regex throw, and that
    // gives no matcher either.
    if (!pattern || pattern->empty()) return std::nullopt;
    try {
        ResourceExpression r;
        r.regex_ = std::make_shared<const std::regex>(*pattern,
                                                      std::regex::ECMAScript | std::regex::icase | std::regex::nosubs);
        return r;
    } catch (const std::regex_error&) {
        return std::nullopt;
    }
}

bool ResourceExpression::matches(const std::string& name) const { return std::regex_match(name, *regex_); }

}  // namespace visa
