#pragma once
// Projects in the older header form (a header path without ".hdr",
// conventionally "<base>.hed"): four sections of a channel count and a text,
// data files "<base>_<i>.<ext>" whose first record carries the time as a float.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace viewer {

struct LegacyProjectHeader {
    std::array<int32_t, 4> channelCounts{};
};

inline constexpr int32_t kLegacyTextLimit = 3999;
// Four sections of a channel count, a length and at most kLegacyTextLimit
// characters: a larger file is no legacy header.
inline constexpr size_t kMaxLegacyHeaderSize = 4 * (8 + static_cast<size_t>(kLegacyTextLimit));

// false with error set when a section is cut short or a length is out of range.
bool decodeLegacyHeader(std::span<const uint8_t> bytes, LegacyProjectHeader& header, std::string& error);

// How many consecutive files each of the nine kinds has, and the overview
// drawn from them (graph 6 of the analysis panel).
struct LegacyOverview {
    std::array<int, 9> counts{};
    std::array<bool, 9> shortcut{};  // data kinds that took the count of the first data kind found
    int referenceKind = 0;
    int maxCount = 0;
};
LegacyOverview legacyOverview(const std::string& legacyHeaderPath);

// Labels and availability chart of a legacy project on the analysis panel's
// overview graph. Returns 0.
int SetTimeValuesInPlot(const std::string& legacyHeaderPath);

}  // namespace viewer
