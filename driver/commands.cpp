// Writing commands, completion waits, waiting for and reading text replies,
// discarding replies, and the error queue.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <string>

#include "driver/link.h"
#include "platform/clock/clock.h"
#include "platform/ui/popup.h"

namespace rvtx {

using namespace visa;

namespace {

constexpr ViUInt32 kScratch = 4096;

// "%s>%i,%s[t10]": an integer, a comma, then the text up to the line feed.
void scanErrorReply(const char* reply, ViInt32* errorCode, std::string& errorMessage) {
    const char* p = reply;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    const char* end = p + std::strlen(p);
    ViInt32 code = 0;
    const char* digits = (*p == '+') ? p + 1 : p;
    auto [next, ec] = std::from_chars(digits, end, code);
    if (ec != std::errc()) return;
    *errorCode = code;
    if (*next != ',') return;
    ++next;
    const char* stop = std::find(next, end, '\n');
    errorMessage.assign(next, stop);
}

}  // namespace

// Sends the bytes of command exactly as given, adding no terminator; the count written is dropped.
ViStatus RVTX_writeInstrData(ViSession vi, std::string_view command) {
    ViUInt32 written = 0;
    return viWrite(vi, command.data(), static_cast<ViUInt32>(command.size()), &written);
}

ViStatus RVTX_setTimeout(ViSession vi, ViUInt32 milliseconds) {
    return viSetAttribute(vi, VI_ATTR_TMO_VALUE, milliseconds);
}

// Termination is turned on so the *OPC? reply ends at its line feed. A reply starting with '1'
// gives kOpcAnswered; any other reply shows a popup naming the command and gives kNoReply.
ViStatus RVTX_writeCmdwithOPCwait(ViSession vi, std::string_view command) {
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    RVTX_writeInstrData(vi, command);
    char reply[kScratch];
    ViUInt32 got = 0;
    ViStatus status = viRead(vi, reply, kScratch, &got);
    if (status < 0) return status;
    if (got == 0 || reply[0] != '1') {
        ui::MessagePopup("Answer to " + std::string(command), "");
        return kNoReply;
    }
    return kOpcAnswered;
}

// A serial line has no status byte: VI_SUCCESS comes back and *statusByte is left untouched.
ViStatus RVTX_poll(ViSession vi, ViUInt16* statusByte) {
    ViUInt16 type = 0;
    ViStatus status = interfaceType(vi, type);
    if (status < 0) return status;
    if (type == VI_INTF_ASRL) return VI_SUCCESS;
    return viReadSTB(vi, statusByte);
}

// The double argument is unused. result gets the status byte on GPIB and the waiting byte count on
// serial; other interfaces return success with result unchanged.
ViStatus RVTX_CheckMAV(ViSession vi, double, ViUInt32* result) {
    ViUInt16 type = 0;
    ViStatus status = interfaceType(vi, type);
    if (status < 0) return status;
    if (type == VI_INTF_GPIB) {
        ViUInt16 stb = 0;
        status = RVTX_poll(vi, &stb);
        if (status >= 0) *result = stb;
        return status;
    }
    if (type == VI_INTF_ASRL) {
        status = viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, result);
        return status < 0 ? status : VI_SUCCESS;
    }
    return VI_SUCCESS;
}

// Returns a non-negative figure when a reply waits (the GPIB status byte or the clamped serial
// byte count), kNoReply when the limit passes, and VI_SUCCESS at once on other interfaces.
ViStatus RVTX_waitMAV(ViSession vi, double milliseconds) {
    const double limit = milliseconds / 1000.0;
    ViUInt16 type = 0;
    ViStatus status = interfaceType(vi, type);
    if (status < 0) return status;
    const double start = clk::Timer();
    if (type == VI_INTF_GPIB) {
        ViUInt16 stb = 0;
        double elapsed = 0;
        for (;;) {
            RVTX_poll(vi, &stb);
            elapsed = clk::Timer() - start;
            // GPIB compares exact elapsed time and ends on bit 0x10; a failed poll keeps the
            // previous byte and polling goes on. If the bit shows on the pass where the limit runs
            // out, kNoReply still wins.
            if (elapsed >= limit || (stb & 0x10)) break;
            pausePoll();
        }
        return elapsed >= limit ? kNoReply : static_cast<ViStatus>(stb);
    }
    if (type == VI_INTF_ASRL) {
        ViUInt32 waiting = 0;
        double elapsed = 0;
        for (;;) {
            status = viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting);
            if (status < 0) return status;
            elapsed = clk::Timer() - start;
            // Whole seconds, so a wait shorter than a second lasts one second.
            if (!(static_cast<double>(static_cast<long long>(elapsed)) < limit && waiting == 0)) break;
            pausePoll();
        }
        // Exact time is compared here, so with a 0.5-second limit, bytes arriving at 0.6 s end the
        // loop yet still give kNoReply.
        if (elapsed >= limit) return kNoReply;
        return static_cast<ViStatus>(std::min<ViUInt32>(waiting, 0x7FFFFFFF));
    }
    return VI_SUCCESS;
}

// count is 16-bit, so one read takes at most 65535 bytes; the wait uses the session's own timeout.
ViStatus RVTX_readInstrData(ViSession vi, ViUInt16 count, char* buffer, ViUInt32* returnCount) {
    *returnCount = 0;
    double timeout = sessionTimeoutSeconds(vi);
    ViStatus status = RVTX_waitMAV(vi, timeout * 1000.0);
    if (status < 0) return status;
    return viRead(vi, buffer, count, returnCount);
}

// Reads and drops replies until a wait runs out, which is the normal way to succeed; each read
// ends at a line feed.
ViStatus RVTX_flushInstrData(ViSession vi) {
    const double timeout = sessionTimeoutSeconds(vi);
    // A peer that never stops talking must not hold the flush forever.
    const double giveUp = clk::Timer() + std::max(1.0, 10.0 * timeout);
    char scratch[kScratch];
    for (;;) {
        if (RVTX_waitMAV(vi, timeout * 1000.0) < 0) return VI_SUCCESS;
        // Example: a 0.2-second timeout gives a one-second cap, and a 3-second timeout gives 30
        // seconds.
        if (clk::Timer() >= giveUp) return kNoReply;
        viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
        ViUInt32 got = 0;
        ViStatus status = viRead(vi, scratch, kScratch, &got);
        if (status < 0) return status;
    }
}

// Termination is set back on and the saved timeout restored on every exit of the loop, failed or
// not.
ViStatus discardWaitingReplies(ViSession vi) {
    ViUInt16 type = 0;
    ViStatus status = interfaceType(vi, type);
    if (status < 0) return status;
    ViUInt32 timeout = 0;
    viGetAttribute(vi, VI_ATTR_TMO_VALUE, &timeout);
    // Only what has arrived: no read waits for the analyzer's next reply.
    // A serial line says how many bytes wait, and they are read raw; GPIB
    // only says that a reply waits, read up to its line feed.
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, 1);
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, type == VI_INTF_ASRL ? VI_FALSE : VI_TRUE);
    const double start = clk::Timer();
    char scratch[kScratch];
    // dropped caps the total read at kDiscardLimit and kDiscardSeconds caps the time, so a talking
    // peer cannot keep the loop going.
    for (ViUInt32 dropped = 0; dropped < kDiscardLimit;) {
        ViUInt32 waiting = 0;
        status = RVTX_CheckMAV(vi, 0, &waiting);
        if (status < 0) break;
        const bool more = type == VI_INTF_ASRL ? waiting > 0 : (waiting & 0x10) != 0;
        // A reply that came while the broken one was dropped is the next
        // cycle's, whole: the next read takes it.
        if (!more || clk::Timer() - start > kDiscardSeconds) break;
        const ViUInt32 chunk = std::min(type == VI_INTF_ASRL ? waiting : kScratch, kScratch);
        ViUInt32 got = 0;
        status = viRead(vi, scratch, std::min(chunk, kDiscardLimit - dropped), &got);
        dropped += got;
        // With a 1 ms timeout a read that ends without a terminator is expected, so a timeout
        // counts as success and got decides whether to go on.
        if (status == VI_ERROR_TMO) status = VI_SUCCESS;
        if (status < 0 || got == 0) break;
    }
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, timeout);
    return status < 0 ? status : VI_SUCCESS;
}

// A 10-second timeout covers the query and the earlier one is put back only on the answered path.
// VI_ERROR_IO also counts as answered, parsing what reached reply, which starts zeroed so an empty
// reply sets nothing.
ViStatus RVTX_errorQuery(ViSession vi, ViInt32* errorCode, std::string& errorMessage) {
    ViUInt32 noted = 0;
    viGetAttribute(vi, VI_ATTR_TMO_VALUE, &noted);
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000);
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    // commandLanguage 0 sends the colon form of the query; any other value sends the short form.
    const char* query = commandLanguage == 0 ? ":SYST:ERR:ALL?\n" : "ERRALL?\n";
    char reply[kScratch] = {0};
    ViStatus status = viQueryf(vi, "%s", "%t", query, reply, sizeof reply);
    if (status >= 0 || status == VI_ERROR_IO) {
        scanErrorReply(reply, errorCode, errorMessage);
        viSetAttribute(vi, VI_ATTR_TMO_VALUE, noted);
        return VI_SUCCESS;
    }
    return status;
}

}  // namespace rvtx
