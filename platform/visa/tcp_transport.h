#pragma once
// A TCP link to a peer on this machine (127.0.0.1 only).
#include <cstdint>
#include <memory>

#include "platform/visa/transport.h"
#include "platform/visa/visa.h"

namespace visa {

// Connects to 127.0.0.1:port; nobody listening gives VI_ERROR_RSRC_NFOUND.
// A break and a GPIB device clear are sent as a NUL byte.
std::unique_ptr<Transport> openTcpTransport(uint16_t port, ViStatus* status);

}  // namespace visa
