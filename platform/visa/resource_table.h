#pragma once
// The resource table: in-process peers registered in code (registerTransport,
// transport.h), then the lines of "visa.conf" in the program folder. See
// platform/visa/README.md for the file's syntax.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/visa/resource_name.h"
#include "platform/visa/transport.h"
#include "platform/visa/visa.h"

namespace visa {

struct ResourceEntry {
    enum class Kind { InProcess, Serial, Tcp, Refused };
    ResourceName name;
    Kind kind = Kind::Refused;
    std::string device;        // Serial
    uint16_t port = 0;         // Tcp
    TransportFactory factory;  // InProcess
};

// One "visa.conf" line; nothing for blank and comment lines and for lines
// without a valid resource name. A line whose target is not a device under
// /dev or a 127.0.0.1 endpoint gives a Refused entry.
std::optional<ResourceEntry> parseTableLine(const std::string& line);

// Registered entries first, then the file's; the first entry of a name holds.
std::vector<ResourceEntry> resourceTable();

// Opens the transport the table names for a resource.
std::unique_ptr<Transport> openResourceTransport(const ResourceName& name, ViStatus* status);

}  // namespace visa
