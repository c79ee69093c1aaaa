#pragma once
// A serial device under /dev (a real port or a pseudo-terminal) through termios.
#include <memory>
#include <string>

#include "platform/visa/transport.h"
#include "platform/visa/visa.h"

namespace visa {

// Opens the device in raw mode, 9600 8N1 without flow control. Only a
// character device whose real path lies under /dev is accepted
// (VI_ERROR_INV_SETUP otherwise); a missing one gives VI_ERROR_RSRC_NFOUND.
// On a real port a break is a break; on a pseudo-terminal, a NUL byte.
std::unique_ptr<Transport> openSerialTransport(const std::string& device, ViStatus* status);

}  // namespace visa
