/*
 * Cuts a command line into commands at semicolons that lie outside double quotes and parses each
 * command's header; parameters and ranges are taken apart later, from the params text.
 */
#include "sim/command_line.h"

#include <cctype>
#include <charconv>

#include "sim/trim.h"

namespace sim {
namespace {

// The steps run in order: colons are stripped, then '?', then digits. So ':UTRMS1? x' gives base
// UTRMS, suffix 1, query set and params 'x'.
Command parseCommand(std::string_view text) {
    Command c;
    c.text = std::string(text);
    size_t end = 0;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    std::string_view header = text.substr(0, end);
    c.params = std::string(trim(text.substr(end)));
    while (!header.empty() && header.front() == ':') header.remove_prefix(1);
    if (!header.empty() && header.back() == '?') {
        c.query = true;
        header.remove_suffix(1);
    }
    size_t digits = header.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(header[digits - 1]))) --digits;
    // Digits count as a suffix only if at least one other character comes before them and the
    // number fits an int. An all-digit header, or digits too long for an int, stay in base.
    if (digits < header.size() && digits > 0) {
        int n = 0;
        auto [p, ec] = std::from_chars(header.data() + digits, header.data() + header.size(), n);
        if (ec == std::errc() && p == header.data() + header.size()) {
            c.suffix = n;
            header = header.substr(0, digits);
        }
    }
    c.base.reserve(header.size());
    for (char ch : header) c.base.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    return c;
}

}  // namespace

std::vector<Command> splitCommandLine(std::string_view line) {
    std::vector<Command> out;
    bool quoted = false;
    size_t start = 0;
    // Running up to i == size flushes the last piece even when no ';' follows it. An unclosed
    // quote keeps the rest of the line in one piece, and empty pieces are dropped, so 'A;;B;'
    // gives two commands.
    for (size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] == '"') quoted = !quoted;
        if (i == line.size() || (line[i] == ';' && !quoted)) {
            std::string_view piece = trim(line.substr(start, i - start));
            if (!piece.empty()) out.push_back(parseCommand(piece));
            start = i + 1;
        }
    }
    return out;
}

std::vector<std::string> splitParams(std::string_view params) {
    std::vector<std::string> out;
    if (trim(params).empty()) return out;
    bool quoted = false;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i <= params.size(); ++i) {
        if (i < params.size()) {
            const char c = params[i];
            if (c == '"') quoted = !quoted;
            if (!quoted && c == '(') ++depth;
            if (!quoted && c == ')') --depth;
            // Commas inside quotes or parentheses stay in the parameter, so '(1:3),X' is two
            // parameters. Empty parameters are kept, so 'A,,B' gives three.
            if (c != ',' || quoted || depth > 0) continue;
        }
        out.emplace_back(trim(params.substr(start, i - start)));
        start = i + 1;
    }
    return out;
}

bool parseRange(std::string_view text, long& first, long& last) {
    text = trim(text);
    // '(1:2)' is the shortest form. Both numbers must fill their trimmed sides: '( 3 : 7 )' passes
    // but '(3x:7)' fails, though first already holds 3 by then.
    if (text.size() < 5 || text.front() != '(' || text.back() != ')') return false;
    text = text.substr(1, text.size() - 2);
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view a = trim(text.substr(0, colon)), b = trim(text.substr(colon + 1));
    auto ra = std::from_chars(a.data(), a.data() + a.size(), first);
    auto rb = std::from_chars(b.data(), b.data() + b.size(), last);
    return !a.empty() && !b.empty() && ra.ec == std::errc() && ra.ptr == a.data() + a.size() && rb.ec == std::errc() &&
           rb.ptr == b.data() + b.size();
}

}  // namespace sim
