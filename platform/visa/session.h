#pragma once
// One instrument session: its attributes, its transport and the bytes read
// ahead of the caller. Every operation runs under the session's own mutex;
// close() may come from another thread and ends a running read or write
// within a slice of its wait.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/visa/resource_name.h"
#include "platform/visa/transport.h"
#include "platform/visa/visa.h"

namespace visa {

struct SessionAttributes {
    uint32_t timeoutMs = 2000;
    uint8_t termChar = '\n';
    bool termCharEnabled = false;
    bool sendEnd = true;
    uint32_t maxQueueLength = 50;
    uint16_t readBufferMode = VI_FLUSH_DISABLE;
    uint16_t writeBufferMode = VI_FLUSH_WHEN_FULL;
    SerialSettings serial;
    uint16_t endIn = VI_ASRL_END_TERMCHAR;
    uint16_t endOut = VI_ASRL_END_NONE;
    uint16_t breakLengthMs = 250;
};

class Session {
public:
    Session(const ResourceName& name, std::unique_ptr<Transport> transport, ViSession rm);

    // Marks the session closed; a running operation gives up within one slice.
    void close();
    bool isClosed() const { return closed_; }

    // The calls below take the session's mutex themselves.
    ViStatus read(char* out, uint32_t count, uint32_t* retCount, bool alwaysEndOnTermChar = false);
    ViStatus write(const char* data, uint32_t count, uint32_t* retCount);
    ViStatus setAttribute(ViAttr attribute, ViAttrState value);
    // Integer attributes with their width in bits; strings go to text.
    ViStatus getAttribute(ViAttr attribute, ViAttrState& value, int& bits, std::string* text);
    ViStatus readStatusByte(uint16_t& status);
    ViStatus clear();
    ViStatus flush(uint16_t mask);

private:
    using Lock = std::unique_lock<std::mutex>;
    bool isSerial() const { return name_.interfaceType == VI_INTF_ASRL; }
    size_t buffered() const { return tail_ - head_; }
    // Reads what arrives within the wait into the read-ahead; false when the link is gone.
    bool fill(double waitSeconds);
    // Moves up to count - done bytes of the read-ahead to out, stopping after
    // the termination character when endOnTerm; true when it stopped there.
    bool take(char* out, uint32_t count, uint32_t& done, bool endOnTerm);
    // A short wait for input, so that polling loops do not spin.
    bool pollForInput();
    void dropInput();

    std::mutex mutex_;
    std::atomic<bool> closed_{false};
    ResourceName name_;
    std::unique_ptr<Transport> transport_;
    ViSession rm_;
    SessionAttributes attrs_;
    // Bytes read from the transport and not yet taken: [head_, tail_).
    std::vector<char> input_;
    size_t head_ = 0;
    size_t tail_ = 0;
};

}  // namespace visa
