// The driver-wide state: the command language and the query-name table.
#include "driver/rvtx.h"

namespace rvtx {

// Starts at 0, SCPI, which matches the analyzer after a reset or serial break.
std::atomic<ViInt16> commandLanguage{0};
std::array<const char*, kQueryNameCount> queryNames{};

// Copies the constant table into queryNames. Calling it again just overwrites the same values. The
// order fixes the index that RVTX_readMeasurement and RVTX_read_vals accept.
void vukRVTX_setup_arrays() {
    static constexpr std::array<const char*, kQueryNameCount> names = {
        "UAC?",  "UCF?",   "UDC?",  "UTRMS?", "UFF?",  "UMAX?", "UMIN?", "UPP?",  "UREC?", "IAC?", "ICF?",
        "IDC?",  "ITRMS?", "IFF?",  "IMAX?",  "IMIN?", "IPP?",  "IREC?", "EP?",   "ES?",   "EI?",  "EQ?",
        "FLDC?", "FLDX?",  "FLLT?", "FLMO?",  "FLST?", "FLTR?", "FSTR?", "FREQ?", "P?",    "PM?",  "SM?",
        "QM?",   "S?",     "PF?",   "PHI?",   "Q?",    "HUHD?", "HIHD?", "CYCL?", "DIST?"};
    queryNames = names;
}

}  // namespace rvtx
