#pragma once
// Small session helpers shared by the driver's operations.
#include <string_view>

#include "driver/rvtx.h"

namespace rvtx {

// VI_ATTR_INTF_TYPE into type; the VISA status.
ViStatus interfaceType(ViSession vi, ViUInt16& type);
// The session timeout in seconds (unsigned 32-bit milliseconds), or -1 on failure.
double sessionTimeoutSeconds(ViSession vi);
// Writes the text; a short write without a VISA failure gives kNoReply.
ViStatus writeAll(ViSession vi, std::string_view text);
// The pause of a waiting loop after a look that found nothing.
void pausePoll();

}  // namespace rvtx
