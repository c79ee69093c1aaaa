#pragma once
// The byte link under a VISA session. A session is opened on the transport that
// the resource table names for its resource: a serial device (termios), a TCP
// endpoint, or an in-process peer registered in code (the simulator).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/clock/clock.h"

namespace visa {

// Line settings of a serial session, applied whenever one of them changes.
struct SerialSettings {
    uint32_t baud = 9600;
    uint16_t dataBits = 8;
    uint16_t parity = 0;       // VI_ASRL_PAR_...
    uint16_t stopBits = 10;    // VI_ASRL_STOP_...: 10 one, 15 one and a half, 20 two
    uint16_t flowControl = 0;  // VI_ASRL_FLOW_...
};

class Transport {
public:
    virtual ~Transport() = default;
    // Bytes written, or negative when the link is gone.
    virtual long write(const char* data, size_t count, double timeoutSeconds) = 0;
    // Waits until at least one byte is there or the timeout passes; returns the
    // bytes read (up to count), 0 on timeout, negative when the link is gone.
    virtual long read(char* data, size_t count, double timeoutSeconds) = 0;
    // Bytes that can be read without waiting.
    virtual size_t available() = 0;
    // GPIB device clear: the peer empties its queues.
    virtual void deviceClear() = 0;
    // A serial break of the given length (a NUL byte where no break line exists).
    virtual void sendBreak(double seconds) = 0;
    // GPIB status byte; bit 0x10 (MAV) while output is queued.
    virtual int statusByte() = 0;
    // Drops whatever has arrived and not been read.
    virtual void discardInput() = 0;

    // The clock the waits above run on; a session measures its timeouts on it.
    // In-process peers wait on the injectable clock, real links on the machine's.
    virtual clk::Clock& clock() { return clk::current(); }
    // Shown in VI_ATTR_INTF_INST_NAME after the interface name ("" for none).
    virtual std::string instanceName() const { return ""; }
    // False refuses the settings (the attribute keeps its old value).
    virtual bool configureSerial(const SerialSettings&) { return true; }
    // False while no device listens on the link: a GPIB device clear or
    // status poll then fails as it does on a bus without the instrument.
    virtual bool present() { return true; }
};

using TransportFactory = std::function<std::unique_ptr<Transport>()>;

// Registers an in-process peer for one resource name ("ASRL3::INSTR", "GPIB::7");
// it takes precedence over "visa.conf". An empty factory removes the entry.
void registerTransport(const std::string& resourceName, TransportFactory factory);

}  // namespace visa
