/*
 * Parses VISA instrument names without regard to case and writes them back in one canonical
 * spelling. Parsing upper-cases the text and splits it on "::" into at most four fields. It then
 * drops a trailing INSTR and accepts only the ASRL form with one field or the GPIB form with two.
 */
#include "platform/visa/resource_name.h"

#include <cctype>

#include "platform/visa/visa.h"

namespace visa {
namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A decimal number of at most five digits that fits 16 bits.
std::optional<uint16_t> number(const std::string& s) {
    // The five-digit limit keeps v from overflowing before the 16-bit check. For example, "65536"
    // passes the length test but fails against 0xFFFF.
    if (s.empty() || s.size() > 5) return std::nullopt;
    unsigned long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned long>(c - '0');
    }
    if (v > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(v);
}

}  // namespace

std::string ResourceName::interfaceName() const {
    return (interfaceType == VI_INTF_GPIB ? "GPIB" : "ASRL") + std::to_string(board);
}

std::string ResourceName::canonical() const {
    if (interfaceType == VI_INTF_GPIB) return interfaceName() + "::" + std::to_string(primaryAddress) + "::INSTR";
    return interfaceName() + "::INSTR";
}

std::optional<ResourceName> parseResourceName(const std::string& text) {
    std::string s = upper(text);
    std::string parts[4];
    size_t n = 0, start = 0;
    for (;;) {
        size_t sep = s.find("::", start);
        // A fifth field means too many separators, so the name is refused.
        if (n == 4) return std::nullopt;
        parts[n++] = s.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        if (sep == std::string::npos) break;
        start = sep + 2;
    }
    // INSTR is dropped only when other fields precede it, so "GPIB::5::INSTR" and "GPIB::5" both
    // leave n at 2.
    if (n > 1 && parts[n - 1] == "INSTR") --n;
    ResourceName r;
    if (s.rfind("ASRL", 0) == 0 && n == 1) {
        auto port = number(parts[0].substr(4));
        if (!port) return std::nullopt;
        r.interfaceType = VI_INTF_ASRL;
        r.board = *port;
        return r;
    }
    if (s.rfind("GPIB", 0) == 0 && n == 2) {
        std::string boardText = parts[0].substr(4);
        // A bare "GPIB" means board 0, and the primary address must be 0 to 30.
        auto board = boardText.empty() ? std::optional<uint16_t>(0) : number(boardText);
        auto address = number(parts[1]);
        if (!board || !address || *address > 30) return std::nullopt;
        r.interfaceType = VI_INTF_GPIB;
        r.board = *board;
        r.primaryAddress = *address;
        return r;
    }
    return std::nullopt;
}

}  // namespace visa
