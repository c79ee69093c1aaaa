/*
 * A Session serves one open resource: reads, writes, attributes, the status byte, clear and flush
 * all run under its mutex on top of a Transport. Reads go through the read-ahead buffer input_,
 * whose live bytes lie between head_ and tail_. fill appends up to kChunk bytes from the
 * transport, and take copies bytes out, stopping after the termination character. Waits are cut
 * into slices, so a close, which sets closed_ before taking the lock, is noticed within one slice.
 * After a close, every call reports VI_ERROR_INV_OBJECT.
 */
#include "platform/visa/session.h"

#include <algorithm>
#include <cstring>

namespace visa {
namespace {

// Waits are cut into slices so that a close from another thread is seen soon.
constexpr double kSlice = 0.05;
// How long an empty status or byte-count look waits for input.
constexpr double kPollWait = 0.002;
// This is the size of each read-ahead fill, and also the remaining count at which a read bypasses
// the buffer.
constexpr size_t kChunk = 16384;
// Time left below this counts as none (a clock may not resolve it).
constexpr double kResolution = 1e-6;

// Break lengths of 1 to 500 ms are accepted.
bool validBreakLength(ViAttrState v) { return v >= 1 && v <= 500; }

}  // namespace

Session::Session(const ResourceName& name, std::unique_ptr<Transport> transport, ViSession rm)
    : name_(name), transport_(std::move(transport)), rm_(rm) {}

void Session::close() {
    // closed_ is set before the lock is taken, so a read or write that holds the lock sees it at
    // its next slice and returns, releasing the lock for this close.
    closed_ = true;
    Lock lock(mutex_);
    transport_.reset();
    input_ = {};
    head_ = tail_ = 0;
}

bool Session::fill(double waitSeconds) {
    // An empty buffer rewinds both indices at no cost. Otherwise the live bytes move to the front
    // only when fewer than kChunk bytes of room are left after tail_.
    if (head_ == tail_) {
        head_ = tail_ = 0;
    } else if (head_ > 0 && input_.size() - tail_ < kChunk) {
        std::memmove(input_.data(), input_.data() + head_, buffered());
        tail_ -= head_;
        head_ = 0;
    }
    // The buffer grows so that a whole kChunk always fits after tail_; for example, tail_ 100 with
    // size 16384 grows the buffer to 16484.
    if (input_.size() - tail_ < kChunk) input_.resize(tail_ + kChunk);
    long n = transport_->read(input_.data() + tail_, kChunk, waitSeconds);
    if (n > 0) tail_ += static_cast<size_t>(n);
    // Only a negative result is a failure; a read that brings nothing leaves tail_ where it was.
    return n >= 0;
}

bool Session::take(char* out, uint32_t count, uint32_t& done, bool endOnTerm) {
    // Takes no more than the caller still wants or the buffer holds; with endOnTerm it stops just
    // after the first termChar and leaves the rest buffered. For example, with "AB\nCD" buffered
    // and count 10, it copies "AB\n", advances head_ by 3 and returns true.
    size_t n = std::min<size_t>(count - done, buffered());
    if (n == 0) return false;
    const char* from = input_.data() + head_;
    bool term = false;
    if (endOnTerm) {
        if (const void* t = std::memchr(from, attrs_.termChar, n)) {
            n = static_cast<size_t>(static_cast<const char*>(t) - from) + 1;
            term = true;
        }
    }
    std::memcpy(out + done, from, n);
    head_ += n;
    done += static_cast<uint32_t>(n);
    return term;
}

bool Session::pollForInput() {
    // Bytes already waiting need no read; otherwise a short fill lets a reply that is just
    // arriving be counted.
    if (buffered() > 0 || transport_->available() > 0) return true;
    return fill(kPollWait);
}

void Session::dropInput() { head_ = tail_ = 0; }

ViStatus Session::read(char* out, uint32_t count, uint32_t* retCount, bool alwaysEndOnTermChar) {
    Lock lock(mutex_);
    uint32_t done = 0;
    auto finish = [&](ViStatus s) {
        if (retCount) *retCount = done;
        return s;
    };
    if (closed_) return finish(VI_ERROR_INV_OBJECT);
    const bool endOnTerm =
        alwaysEndOnTermChar || attrs_.termCharEnabled || (isSerial() && attrs_.endIn == VI_ASRL_END_TERMCHAR);
    clk::Clock& clock = transport_->clock();
    // The deadline is taken at the first wait: a read served from the
    // read-ahead alone looks at no clock.
    double deadline = 0;
    bool looked = false;
    for (;;) {
        // The buffer is emptied into the caller's before each wait, so a terminator already held
        // ends the read without touching the transport.
        if (take(out, count, done, endOnTerm)) return finish(VI_SUCCESS_TERM_CHAR);
        if (done == count) return finish(VI_SUCCESS_MAX_CNT);
        if (closed_) return finish(VI_ERROR_INV_OBJECT);
        const double now = clock.monotonic();
        // With timeoutMs 2000 and now 10.0, the deadline is 12.0. A zero timeout still makes one
        // wait of 0 before VI_ERROR_TMO.
        if (!looked) deadline = now + attrs_.timeoutMs / 1000.0;
        const double left = deadline - now;
        if (looked && left <= kResolution) return finish(VI_ERROR_TMO);
        const double wait = std::clamp(left, 0.0, kSlice);
        looked = true;
        // Only a read with no termination and at least kChunk bytes still wanted takes this path,
        // since the terminator scan needs the bytes in input_.
        if (!endOnTerm && count - done >= kChunk) {
            // A large read goes straight into the caller's buffer.
            long n = transport_->read(out + done, count - done, wait);
            if (n < 0) return finish(VI_ERROR_IO);
            // A zero-byte result just loops on to the next slice.
            done += static_cast<uint32_t>(n);
        } else if (!fill(wait)) {
            // A small one takes what has arrived, so that the next reads of
            // the same reply (a block reader's few bytes at a time) cost no
            // trip to the link.
            return finish(VI_ERROR_IO);
        }
    }
}

ViStatus Session::write(const char* data, uint32_t count, uint32_t* retCount) {
    Lock lock(mutex_);
    uint32_t done = 0;
    auto finish = [&](ViStatus s) {
        if (retCount) *retCount = done;
        return s;
    };
    if (closed_) return finish(VI_ERROR_INV_OBJECT);
    clk::Clock& clock = transport_->clock();
    const double deadline = clock.monotonic() + attrs_.timeoutMs / 1000.0;
    while (done < count) {
        if (closed_) return finish(VI_ERROR_INV_OBJECT);
        const double left = deadline - clock.monotonic();
        long n = transport_->write(data + done, count - done, std::clamp(left, 0.0, kSlice));
        if (n < 0) return finish(VI_ERROR_IO);
        done += static_cast<uint32_t>(n);
        // The timeout fires once the slice just used could reach the deadline. For example, a 100
        // ms timeout on a stalled link gives two 50 ms slices, then VI_ERROR_TMO.
        if (done < count && left <= kSlice + kResolution) return finish(VI_ERROR_TMO);
    }
    // The serial end marker follows all the data: either a break of breakLengthMs or one termChar
    // byte. A failed termChar write reports VI_ERROR_IO even though done already equals count.
    if (isSerial() && attrs_.endOut == VI_ASRL_END_BREAK) {
        transport_->sendBreak(attrs_.breakLengthMs / 1000.0);
    } else if (isSerial() && attrs_.endOut == VI_ASRL_END_TERMCHAR) {
        char t = static_cast<char>(attrs_.termChar);
        if (transport_->write(&t, 1, attrs_.timeoutMs / 1000.0) != 1) return finish(VI_ERROR_IO);
    }
    return finish(VI_SUCCESS);
}

ViStatus Session::setAttribute(ViAttr attribute, ViAttrState v) {
    Lock lock(mutex_);
    if (closed_) return VI_ERROR_INV_OBJECT;
    // Boolean attributes accept only 0 or 1.
    auto boolean = [&](bool& field) {
        if (v > 1) return VI_ERROR_NSUP_ATTR_STATE;
        field = v == 1;
        return VI_SUCCESS;
    };
    switch (attribute) {
    case VI_ATTR_TMO_VALUE:
        if (v > 0xFFFFFFFFu) return VI_ERROR_NSUP_ATTR_STATE;
        attrs_.timeoutMs = static_cast<uint32_t>(v);
        return VI_SUCCESS;
    case VI_ATTR_TERMCHAR:
        if (v > 0xFF) return VI_ERROR_NSUP_ATTR_STATE;
        attrs_.termChar = static_cast<uint8_t>(v);
        return VI_SUCCESS;
    case VI_ATTR_TERMCHAR_EN:
        return boolean(attrs_.termCharEnabled);
    case VI_ATTR_SEND_END_EN:
        return boolean(attrs_.sendEnd);
    case VI_ATTR_MAX_QUEUE_LENGTH:
        if (v < 1 || v > 0xFFFFFFFFu) return VI_ERROR_NSUP_ATTR_STATE;
        attrs_.maxQueueLength = static_cast<uint32_t>(v);
        return VI_SUCCESS;
    case VI_ATTR_RD_BUF_OPER_MODE:
        if (v != VI_FLUSH_ON_ACCESS && v != VI_FLUSH_DISABLE) return VI_ERROR_NSUP_ATTR_STATE;
        attrs_.readBufferMode = static_cast<uint16_t>(v);
        return VI_SUCCESS;
    case VI_ATTR_WR_BUF_OPER_MODE:
        if (v != VI_FLUSH_ON_ACCESS && v != VI_FLUSH_WHEN_FULL) return VI_ERROR_NSUP_ATTR_STATE;
        attrs_.writeBufferMode = static_cast<uint16_t>(v);
        return VI_SUCCESS;
    case VI_ATTR_INTF_TYPE:
    case VI_ATTR_INTF_NUM:
    case VI_ATTR_INTF_INST_NAME:
    case VI_ATTR_RM_SESSION:
        // The interface identity comes from the resource name, so these attributes are read-only
        // on every session.
        return VI_ERROR_ATTR_READONLY;
    default:
        break;
    }
    // Only the shared attributes above apply to GPIB; its primary address comes from the name and
    // cannot be set.
    if (name_.interfaceType == VI_INTF_GPIB)
        return attribute == VI_ATTR_GPIB_PRIMARY_ADDR ? VI_ERROR_ATTR_READONLY : VI_ERROR_NSUP_ATTR;
    // Line settings change on a copy, which is stored only after the transport accepts it, so a
    // rejected change leaves attrs_.serial as it was.
    SerialSettings s = attrs_.serial;
    switch (attribute) {
    case VI_ATTR_ASRL_AVAIL_NUM:
        return VI_ERROR_ATTR_READONLY;
    case VI_ATTR_ASRL_END_IN:
        if (v > VI_ASRL_END_TERMCHAR) return VI_ERROR_NSUP_ATTR_STATE;
        attrs_.endIn = static_cast<uint16_t>(v);
        return VI_SUCCESS;
    case VI_ATTR_ASRL_END_OUT:
        if (v != VI_ASRL_END_NONE && v != VI_ASRL_END_TERMCHAR && v != VI_ASRL_END_BREAK)
            return VI_ERROR_NSUP_ATTR_STATE;
        attrs_.endOut = static_cast<uint16_t>(v);
        return VI_SUCCESS;
    case VI_ATTR_ASRL_BREAK_LEN:
        if (!validBreakLength(v)) return VI_ERROR_NSUP_ATTR_STATE;
        attrs_.breakLengthMs = static_cast<uint16_t>(v);
        return VI_SUCCESS;
    case VI_ATTR_ASRL_BAUD:
        if (v < 1 || v > 0xFFFFFFFFu) return VI_ERROR_NSUP_ATTR_STATE;
        s.baud = static_cast<uint32_t>(v);
        break;
    case VI_ATTR_ASRL_DATA_BITS:
        if (v < 5 || v > 8) return VI_ERROR_NSUP_ATTR_STATE;
        s.dataBits = static_cast<uint16_t>(v);
        break;
    case VI_ATTR_ASRL_PARITY:
        // The serial transport refuses parity values above 2 in configureSerial, so such a value
        // ends in VI_ERROR_NSUP_ATTR_STATE below.
        if (v > VI_ASRL_PAR_SPACE) return VI_ERROR_NSUP_ATTR_STATE;
        s.parity = static_cast<uint16_t>(v);
        break;
    case VI_ATTR_ASRL_STOP_BITS:
        if (v != VI_ASRL_STOP_ONE && v != VI_ASRL_STOP_ONE5 && v != VI_ASRL_STOP_TWO) return VI_ERROR_NSUP_ATTR_STATE;
        s.stopBits = static_cast<uint16_t>(v);
        break;
    case VI_ATTR_ASRL_FLOW_CNTRL:
        if (v != 0 && v != 1 && v != 2 && v != 4) return VI_ERROR_NSUP_ATTR_STATE;
        s.flowControl = static_cast<uint16_t>(v);
        break;
    default:
        return VI_ERROR_NSUP_ATTR;
    }
    if (!transport_->configureSerial(s)) return VI_ERROR_NSUP_ATTR_STATE;
    attrs_.serial = s;
    return VI_SUCCESS;
}

ViStatus Session::getAttribute(ViAttr attribute, ViAttrState& v, int& bits, std::string* text) {
    Lock lock(mutex_);
    if (closed_) return VI_ERROR_INV_OBJECT;
    // bits tells the caller the width of the value: 16 unless a case sets 8 or 32.
    bits = 16;
    switch (attribute) {
    case VI_ATTR_TMO_VALUE:
        v = attrs_.timeoutMs;
        bits = 32;
        return VI_SUCCESS;
    case VI_ATTR_TERMCHAR:
        v = attrs_.termChar;
        bits = 8;
        return VI_SUCCESS;
    case VI_ATTR_TERMCHAR_EN:
        v = attrs_.termCharEnabled;
        return VI_SUCCESS;
    case VI_ATTR_SEND_END_EN:
        v = attrs_.sendEnd;
        return VI_SUCCESS;
    case VI_ATTR_MAX_QUEUE_LENGTH:
        v = attrs_.maxQueueLength;
        bits = 32;
        return VI_SUCCESS;
    case VI_ATTR_RD_BUF_OPER_MODE:
        v = attrs_.readBufferMode;
        return VI_SUCCESS;
    case VI_ATTR_WR_BUF_OPER_MODE:
        v = attrs_.writeBufferMode;
        return VI_SUCCESS;
    case VI_ATTR_INTF_TYPE:
        v = name_.interfaceType;
        return VI_SUCCESS;
    case VI_ATTR_INTF_NUM:
        v = name_.board;
        return VI_SUCCESS;
    case VI_ATTR_RM_SESSION:
        v = rm_;
        bits = 32;
        return VI_SUCCESS;
    case VI_ATTR_INTF_INST_NAME: {
        if (!text) return VI_ERROR_INV_PARAMETER;
        std::string instance = transport_->instanceName();
        *text = name_.interfaceName() + (instance.empty() ? "" : " (" + instance + ")");
        return VI_SUCCESS;
    }
    default:
        break;
    }
    if (name_.interfaceType == VI_INTF_GPIB) {
        if (attribute != VI_ATTR_GPIB_PRIMARY_ADDR) return VI_ERROR_NSUP_ATTR;
        v = name_.primaryAddress;
        return VI_SUCCESS;
    }
    switch (attribute) {
    case VI_ATTR_ASRL_AVAIL_NUM: {
        // The count is taken after a short poll and adds the buffered bytes to those the transport
        // holds, capped at 32 bits.
        if (!pollForInput()) return VI_ERROR_IO;
        uint64_t n = buffered() + transport_->available();
        v = std::min<uint64_t>(n, 0xFFFFFFFFu);
        bits = 32;
        return VI_SUCCESS;
    }
    case VI_ATTR_ASRL_BAUD:
        v = attrs_.serial.baud;
        bits = 32;
        return VI_SUCCESS;
    case VI_ATTR_ASRL_DATA_BITS:
        v = attrs_.serial.dataBits;
        return VI_SUCCESS;
    case VI_ATTR_ASRL_PARITY:
        v = attrs_.serial.parity;
        return VI_SUCCESS;
    case VI_ATTR_ASRL_STOP_BITS:
        v = attrs_.serial.stopBits;
        return VI_SUCCESS;
    case VI_ATTR_ASRL_FLOW_CNTRL:
        v = attrs_.serial.flowControl;
        return VI_SUCCESS;
    case VI_ATTR_ASRL_END_IN:
        v = attrs_.endIn;
        return VI_SUCCESS;
    case VI_ATTR_ASRL_END_OUT:
        v = attrs_.endOut;
        return VI_SUCCESS;
    case VI_ATTR_ASRL_BREAK_LEN:
        v = attrs_.breakLengthMs;
        return VI_SUCCESS;
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}

ViStatus Session::readStatusByte(uint16_t& status) {
    Lock lock(mutex_);
    if (closed_) return VI_ERROR_INV_OBJECT;
    if (!transport_->present()) return VI_ERROR_NLISTENERS;
    if (!pollForInput()) return VI_ERROR_IO;
    int stb = transport_->statusByte();
    // Bytes already pulled into the read-ahead also set 0x10, since the transport's own status may
    // not count them.
    if (buffered() > 0) stb |= 0x10;
    status = static_cast<uint16_t>(stb & 0xFF);
    return VI_SUCCESS;
}

ViStatus Session::clear() {
    Lock lock(mutex_);
    if (closed_) return VI_ERROR_INV_OBJECT;
    // The read-ahead is dropped in both cases. A serial session only discards pending input, while
    // any other needs a listener and gets a device clear.
    dropInput();
    if (isSerial()) {
        transport_->discardInput();
        return VI_SUCCESS;
    }
    if (!transport_->present()) return VI_ERROR_NLISTENERS;
    transport_->deviceClear();
    return VI_SUCCESS;
}

ViStatus Session::flush(uint16_t mask) {
    Lock lock(mutex_);
    if (closed_) return VI_ERROR_INV_OBJECT;
    // A zero mask is an error, and a mask without an input-buffer bit succeeds without doing
    // anything.
    if (mask == 0) return VI_ERROR_INV_MASK;
    // Formatted reads take their bytes from the read-ahead as they go and
    // writes leave at once, so only the receive buffer can hold anything.
    if (mask & (VI_IO_IN_BUF | VI_IO_IN_BUF_DISCARD)) {
        dropInput();
        transport_->discardInput();
    }
    return VI_SUCCESS;
}

}  // namespace visa
