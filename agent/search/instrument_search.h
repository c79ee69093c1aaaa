#pragma once
// The search for analyzers over the serial and GPIB resources of the VISA
// table: one entry per resource that could be opened, with its interface,
// its number and whether it answered as a supported analyzer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/visa/visa.h"

namespace agent {

inline constexpr const char* kSearchExpression = "(ASRL[^0]*::?*INSTR)|(GPIB?*INSTR)";
inline constexpr int kSearchBaudRate = 115200;
inline constexpr int kGreyLine = 0xA0A0A0;

struct InstrumentSearchEntry {
    uint16_t interfaceType = 0;    // visa::VI_INTF_GPIB or visa::VI_INTF_ASRL
    uint16_t interfaceNumber = 0;  // serial port number, or the GPIB primary address
    int32_t unusable = 0;          // 1: did not answer as an analyzer; cannot be chosen
    std::string instanceName;      // at most 255 characters
    int analyzerModel = 1;         // from its identification (2 for the RVT340)
};

// The entries of the last search; list values index it.
std::vector<InstrumentSearchEntry>& viparam();

// An identification of a supported analyzer names its model.
bool isSupportedAnalyzer(const std::string& identification);
// 2 when the identification names the RVT340, otherwise 1.
int analyzerModelOf(const std::string& identification);

struct SearchLine {
    std::string label;
    int value = 0;
};

struct SearchResult {
    visa::ViStatus status = 0;  // negative: the resource manager did not open
    std::vector<InstrumentSearchEntry> entries;
    std::vector<SearchLine> lines;  // one per entry, value = entry number
    int firstModel = 0;             // analyzerModel of the first resource found, 0 for none
};

// Opens every matching resource, asks it for its identification and builds
// the list lines for a list of the given width in pixels.
SearchResult searchInstruments(int listWidth);

}  // namespace agent
