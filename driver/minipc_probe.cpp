// The raw RS-232 probe: an identification request sent without VISA.
#include "driver/rs232.h"
#include "driver/rvtx.h"

namespace rvtx {

ViStatus RVTX_MiniPC_init(ViInt16 port, ViInt32 baudRate) {
    int status = rs232::OpenComConfig(port, "COM1", baudRate, 0, 8, 1, 512, 512);
    if (status < 0) return status;
    rs232::SetCTSMode(port, 1);
    rs232::ComWrt(port, "*idn?\r", 6);
    rs232::CloseCom(port);
    return visa::VI_SUCCESS;
}

}  // namespace rvtx
