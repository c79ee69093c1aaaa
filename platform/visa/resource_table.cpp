/*
 * Builds the resource table from transports registered in code, which are kept under a mutex, and
 * from the lines of visa.conf in the program folder, then opens a transport for a name.
 * resourceTable rebuilds the whole list and rereads the file on every call. A name's first entry
 * shadows any later one, so a registered transport hides a file line with the same name.
 * openResourceTransport tries only the first entry whose canonical name matches.
 */
#include "platform/visa/resource_table.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/fileio/paths.h"
#include "platform/visa/serial_transport.h"
#include "platform/visa/tcp_transport.h"

namespace visa {
namespace {

std::mutex registryMutex;
std::map<std::string, TransportFactory>& registry() {
    static std::map<std::string, TransportFactory> r;
    return r;
}

// An absolute path under /dev without "." or ".." components.
bool isDevicePath(const std::string& p) {
    // "/dev/" alone is refused, and the empty-component check below also catches "//".
    if (p.rfind("/dev/", 0) != 0 || p.size() == 5) return false;
    std::stringstream parts(p.substr(5));
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    // A trailing slash needs its own test, because getline yields no empty last part for it.
    return p.back() != '/';
}

// "127.0.0.1:<1-65535>"
std::optional<uint16_t> loopbackPort(const std::string& t) {
    const std::string host = "127.0.0.1:";
    if (t.rfind(host, 0) != 0) return std::nullopt;
    std::string digits = t.substr(host.size());
    // The five-digit limit keeps v in range before the port check, and port 0 is refused.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    unsigned long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned long>(c - '0');
    }
    if (v == 0 || v > 65535) return std::nullopt;
    return static_cast<uint16_t>(v);
}

}  // namespace

void registerTransport(const std::string& resourceName, TransportFactory factory) {
    auto name = parseResourceName(resourceName);
    // A name that does not parse is ignored; an empty factory removes the registration instead.
    if (!name) return;
    std::lock_guard<std::mutex> lock(registryMutex);
    if (factory)
        registry()[name->canonical()] = std::move(factory);
    else
        registry().erase(name->canonical());
}

std::optional<ResourceEntry> parseTableLine(const std::string& raw) {
    // Everything from "#" on is a comment, so a blank or comment-only line has no first field and
    // gives nothing.
    std::string line = raw.substr(0, raw.find('#'));
    std::istringstream in(line);
    std::string nameText, kind, target, extra;
    if (!(in >> nameText)) return std::nullopt;
    auto name = parseResourceName(nameText);
    if (!name) return std::nullopt;
    ResourceEntry e;
    e.name = *name;
    in >> kind >> target;
    if (in >> extra) return e;  // Refused: more than three fields
    if (kind == "serial" && isDevicePath(target)) {
        e.kind = ResourceEntry::Kind::Serial;
        e.device = target;
    } else if (kind == "tcp") {
        if (auto port = loopbackPort(target)) {
            e.kind = ResourceEntry::Kind::Tcp;
            e.port = *port;
        }
    }
    // An unknown kind, a bad device path or a non-loopback endpoint keeps Kind::Refused.
    return e;
}

std::vector<ResourceEntry> resourceTable() {
    std::vector<ResourceEntry> table;
    std::map<std::string, bool> seen;
    {
        std::lock_guard<std::mutex> lock(registryMutex);
        for (const auto& [canonical, factory] : registry()) {
            ResourceEntry e;
            // Registry keys are always canonical spellings, and those parse back.
            e.name = *parseResourceName(canonical);
            e.kind = ResourceEntry::Kind::InProcess;
            e.factory = factory;
            seen[canonical] = true;
            table.push_back(std::move(e));
        }
    }
    std::ifstream conf(fileio::joinPath(fileio::programFolder(), "visa.conf"));
    std::string line;
    while (std::getline(conf, line)) {
        // Strips the CR of a CRLF line ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto e = parseTableLine(line);
        // A later line whose name is already taken is skipped.
        if (!e || seen[e->name.canonical()]) continue;
        seen[e->name.canonical()] = true;
        table.push_back(std::move(*e));
    }
    return table;
}

std::unique_ptr<Transport> openResourceTransport(const ResourceName& name, ViStatus* status) {
    ViStatus s = VI_ERROR_RSRC_NFOUND;
    std::unique_ptr<Transport> t;
    for (const auto& e : resourceTable()) {
        if (e.name.canonical() != name.canonical()) continue;
        switch (e.kind) {
        case ResourceEntry::Kind::InProcess:
            t = e.factory();
            // A factory that returns null counts as not found.
            s = t ? VI_SUCCESS : VI_ERROR_RSRC_NFOUND;
            break;
        case ResourceEntry::Kind::Serial:
            t = openSerialTransport(e.device, &s);
            break;
        case ResourceEntry::Kind::Tcp:
            t = openTcpTransport(e.port, &s);
            break;
        case ResourceEntry::Kind::Refused:
            s = VI_ERROR_INV_SETUP;
            break;
        }
        // Only the first entry with the name is tried, even when opening it fails.
        break;
    }
    if (status) *status = s;
    return t;
}

}  // namespace visa
