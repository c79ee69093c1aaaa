#pragma once
// The byte link under a VISA session. A session is opened on the transport that
// the resource table names for its resource: a serial device (termios), a TCP
// endpoint, or an in-process peer registered in code (the simulator).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace visa {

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
};

using TransportFactory = std::function<std::unique_ptr<Transport>()>;

// Registers an in-process peer for one resource name ("ASRL3::INSTR", "GPIB::7");
// it takes precedence over "visa.conf". An empty factory removes the entry.
void registerTransport(const std::string& resourceName, TransportFactory factory);

}  // namespace visa
