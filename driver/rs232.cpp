/*
 * Emulates a numbered RS-232 port API over VISA serial transports. OpenComConfig resolves a "COMn"
 * name to the resource "ASRLn::INSTR", opens and configures a transport, and registers it under
 * the port number. SetCTSMode, ComWrt and CloseCom look the port up in the shared map under one
 * mutex, so a port must be opened before any of them is used.
 */
#include "driver/rs232.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "platform/visa/resource_table.h"

namespace rs232 {
namespace {

// Settings are kept alongside the link so SetCTSMode can change one field and reapply the rest.
struct Port {
    std::unique_ptr<visa::Transport> link;
    visa::SerialSettings settings;
};

// Guards every access to the port map.
std::mutex portsMutex;
std::map<int, Port>& ports() {
    static std::map<int, Port> p;
    return p;
}

// "COMn" gives n; anything else gives -1.
int comNumber(const std::string& name) {
    if (name.size() < 4 || std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
        std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
        std::toupper(static_cast<unsigned char>(name[2])) != 'M')
        return -1;
    int n = 0;
    for (size_t i = 3; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 9999) return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

}  // namespace

int OpenComConfig(int port, const std::string& deviceName, long baudRate, int parity, int dataBits, int stopBits, int,
                  int) {
    // Port numbers 1 to 255 only; parity, data and stop bits follow the ranges in the header.
    if (port < 1 || port > 255) return kInvalidPort;
    if (baudRate <= 0 || parity < 0 || parity > 2 || dataBits < 5 || dataBits > 8 || stopBits < 1 || stopBits > 2)
        return kBadParameter;
    // An empty device name uses the port number as the COM number.
    int number = deviceName.empty() ? port : comNumber(deviceName);
    if (number < 0) return kCannotOpenPort;
    auto name = visa::parseResourceName("ASRL" + std::to_string(number) + "::INSTR");
    if (!name) return kCannotOpenPort;
    visa::ViStatus status = 0;
    Port p;
    p.link = visa::openResourceTransport(*name, &status);
    if (!p.link) return kCannotOpenPort;
    p.settings.baud = static_cast<uint32_t>(baudRate);
    p.settings.dataBits = static_cast<uint16_t>(dataBits);
    p.settings.parity = static_cast<uint16_t>(parity);
    // Stop bits are stored as VISA codes: 10 for one, 20 for two.
    p.settings.stopBits = static_cast<uint16_t>(stopBits == 2 ? 20 : 10);
    // On failure the port is not registered.
    if (!p.link->configureSerial(p.settings)) return kBadParameter;
    std::lock_guard<std::mutex> lock(portsMutex);
    // Reopening a port number replaces its earlier entry.
    ports()[port] = std::move(p);
    return kNoError;
}

int SetCTSMode(int port, int mode) {
    std::lock_guard<std::mutex> lock(portsMutex);
    auto it = ports().find(port);
    if (it == ports().end()) return kPortNotOpen;
    visa::SerialSettings s = it->second.settings;
    // Mode 1 selects flow control 2 (RTS/CTS); any other mode turns flow control off. Settings are
    // stored only if the transport accepted them.
    s.flowControl = mode == 1 ? 2 : 0;
    if (!it->second.link->configureSerial(s)) return kBadParameter;
    it->second.settings = s;
    return kNoError;
}

int ComWrt(int port, const char* buffer, int count) {
    std::lock_guard<std::mutex> lock(portsMutex);
    auto it = ports().find(port);
    if (it == ports().end()) return kPortNotOpen;
    if (count <= 0) return 0;
    // Each write is allowed 5 seconds.
    long n = it->second.link->write(buffer, static_cast<size_t>(count), 5.0);
    if (n < 0) return kCannotOpenPort;
    // A partial write reports kWriteTimeout, not the byte count.
    return n < count ? kWriteTimeout : static_cast<int>(n);
}

int CloseCom(int port) {
    std::lock_guard<std::mutex> lock(portsMutex);
    // Closing an unknown port gives kPortNotOpen.
    return ports().erase(port) ? kNoError : kPortNotOpen;
}

}  // namespace rs232
