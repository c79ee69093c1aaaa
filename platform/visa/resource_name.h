#pragma once
// VISA instrument resource names: "ASRLn[::INSTR]" and "GPIB[b]::n[::INSTR]",
// in any case, with one canonical spelling for the table and the search.
#include <cstdint>
#include <optional>
#include <string>

namespace visa {

struct ResourceName {
    uint16_t interfaceType = 0;   // VI_INTF_GPIB or VI_INTF_ASRL
    uint16_t board = 0;           // serial port number, or GPIB board
    uint16_t primaryAddress = 0;  // GPIB only
    // "ASRL3::INSTR", "GPIB0::14::INSTR"
    std::string canonical() const;
    // "ASRL3", "GPIB0"
    std::string interfaceName() const;
};

std::optional<ResourceName> parseResourceName(const std::string& text);

}  // namespace visa
