/*
 * Reads one terminated text reply through VISA and scans numbers and comma fields out of it with
 * std::from_chars, which does not depend on the locale. Each scanner returns an empty optional
 * instead of a status, and callers map that to kCannotInterpretReply.
 */
#include "driver/reply_scan.h"

#include <charconv>
#include <limits>
#include <vector>

namespace rvtx {

ViStatus readReply(ViSession vi, std::string& reply) {
    std::vector<char> buffer(4096);
    ViStatus status = visa::viScanf(vi, "%t", buffer.data(), buffer.size());
    // The copy stops at the first NUL; the vector starts zero-filled.
    reply = buffer.data();
    return status;
}

namespace {

const char* skipBlanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
    return p;
}

}  // namespace

std::optional<double> scanDouble(const std::string& text) {
    const char* end = text.data() + text.size();
    const char* p = skipBlanks(text.data(), end);
    // std::from_chars rejects a leading '+', so it is skipped here; "+12" scans as 12.
    if (p < end && *p == '+') ++p;
    double v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || next == p) return std::nullopt;
    return v;
}

std::optional<ViInt16> scanInt16(const std::string& text) {
    const char* end = text.data() + text.size();
    const char* p = skipBlanks(text.data(), end);
    if (p < end && *p == '+') ++p;
    long v = 0;
    auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || next == p) return std::nullopt;
    // Values outside the 16-bit range are rejected, not truncated.
    if (v < std::numeric_limits<ViInt16>::min() || v > std::numeric_limits<ViInt16>::max()) return std::nullopt;
    return static_cast<ViInt16>(v);
}

std::optional<std::string> commaField(const std::string& text, size_t index, size_t fieldCount) {
    std::string line = text.substr(0, text.find('\n'));
    std::vector<std::string> fields;
    size_t start = 0;
    // The loop collects fieldCount-1 fields ending at commas; the rest of the line is the last
    // field. "A,B,C,D,E" with 4 fields gives A, B, C and "D,E". index must be below fieldCount.
    while (fields.size() + 1 < fieldCount) {
        size_t comma = line.find(',', start);
        if (comma == std::string::npos) return std::nullopt;
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    fields.push_back(line.substr(start));
    for (const auto& f : fields)
        if (f.empty()) return std::nullopt;
    return fields[index];
}

}  // namespace rvtx
