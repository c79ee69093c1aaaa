/*
 * Thin wrappers around VISA for the driver's operations: reading the interface type and the
 * timeout in seconds, writing a whole text, pausing between polls, and opening a session together
 * with its resource manager. Waiting loops elsewhere call pausePoll between status-byte polls.
 */
#include "driver/link.h"

#include "platform/clock/clock.h"
#include "platform/threads/ui_thread.h"

namespace rvtx {

ViStatus interfaceType(ViSession vi, ViUInt16& type) {
    return visa::viGetAttribute(vi, visa::VI_ATTR_INTF_TYPE, &type);
}

double sessionTimeoutSeconds(ViSession vi) {
    ViUInt32 ms = 0;
    // Callers scale this result; a failed attribute read yields -1 seconds.
    if (visa::viGetAttribute(vi, visa::VI_ATTR_TMO_VALUE, &ms) < 0) return -1;
    return static_cast<double>(ms) / 1000.0;
}

ViStatus writeAll(ViSession vi, std::string_view text) {
    ViUInt32 written = 0;
    ViStatus st = visa::viWrite(vi, text.data(), static_cast<ViUInt32>(text.size()), &written);
    if (st < 0) return st;
    return written == text.size() ? st : kNoReply;
}

void pausePoll() {
    // A stop on the UI thread waits here for seconds; its window keeps painting.
    threads::keepUiServed();
    // Each pause lasts about 1 ms after the UI has been served.
    clk::Delay(0.001);
}

ViStatus openResource(const std::string& resource, ViSession& rm, ViSession* vi) {
    ViStatus status = visa::viOpenDefaultRM(&rm);
    if (status < 0) return status;
    status = visa::viOpen(rm, resource, visa::VI_NO_LOCK, 0, vi);
    if (status < 0) {
        // Only the manager opened here is closed, so a failed open leaves nothing behind.
        visa::viClose(rm);
        *vi = visa::VI_NULL;
    }
    return status;
}

}  // namespace rvtx
