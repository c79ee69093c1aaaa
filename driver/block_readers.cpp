// The block readers: the polling one of every cycle record, and its
// variants through the formatted-I/O buffer, with a trace file, and waiting.
#include <algorithm>

#include "driver/block_parser.h"
#include "driver/link.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"

namespace rvtx {

using namespace visa;

namespace {

// The result of one status check: whether a reply waits, and the raw figure that was judged.
struct Look {
    ViStatus status = VI_SUCCESS;  // negative: the check failed
    bool waiting = false;
    ViStatus value = 0;  // status byte or the bytes waiting
};

Look look(ViSession vi, ViUInt16 type) {
    Look l;
    ViUInt32 result = 0;
    l.status = RVTX_CheckMAV(vi, 0, &result);
    if (l.status < 0) return l;
    // On GPIB the result is the status byte and bit 0x10 marks a waiting reply; on a serial line
    // it is the count of bytes waiting, so any nonzero count does. Other interfaces leave waiting
    // false.
    if (type == VI_INTF_GPIB) l.waiting = (result & 0x10) != 0;
    if (type == VI_INTF_ASRL) l.waiting = result > 0;
    // Clamped so a large serial count stays a non-negative ViStatus and is never read as an error
    // code.
    l.value = static_cast<ViStatus>(std::min<ViUInt32>(result, 0x7FFFFFFF));
    return l;
}

// Reads end on their count only.
void countOnly(ViSession vi, ViUInt16 type) {
    // Termination is turned off because block data may hold line feeds; readBlocks finds the end
    // of the reply itself.
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_FALSE);
    if (type == VI_INTF_ASRL) viSetAttribute(vi, VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE);
}

// Empties the reply (a failed read leaves an empty string) and tells the
// session's interface.
ViUInt16 startRead(ViSession vi, ViUInt32 bufferSize, char* buffer) {
    if (bufferSize > 0) buffer[0] = 0;
    ViUInt16 type = 0;
    // The status of interfaceType is not checked; on failure type stays 0 and matches neither the
    // GPIB nor the serial branches.
    interfaceType(vi, type);
    return type;
}

// The blocks of one reply, read with reads that end on their count only. A
// serial session gets its termination character back after a whole reply
// only.
ViStatus readReply(ViSession vi, ViUInt16 type, const BlockSource& source, const BlockRules& rules, ViUInt32 bufferSize,
                   char* buffer, ViUInt32& stored) {
    countOnly(vi, type);
    const ViStatus st = readBlocks(source, rules, bufferSize, buffer, stored);
    if (st < 0) return st;
    // After an error a serial session keeps termination off; GPIB sessions are not switched back
    // here in either case.
    if (type == VI_INTF_ASRL) viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    return VI_SUCCESS;
}

// Opens the trace file, appending in binary, for the length of one read and closes it when the
// read returns; a failed open leaves a negative handle, which sessionSource takes as no trace.
class TraceFile {
public:
    TraceFile()
        : handle_(fileio::OpenFile(kBlockTraceFile, fileio::VAL_WRITE_ONLY, fileio::VAL_APPEND, fileio::VAL_BINARY)) {}
    ~TraceFile() {
        if (handle_ >= 0 && fileio::CloseFile(handle_) != 0) reportTraceFailure();
    }
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;
    int handle() const { return handle_; }

private:
    int handle_;
};

}  // namespace

// A polling read that never waits: with nothing signalled it returns kNothingWaiting at once. On
// success it returns the checked figure (status byte or serial byte count), so callers test for
// negative, not for VI_SUCCESS. The 10-second timeout bounds each read inside the reply.
ViStatus RVTX_CreadInstrDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount) {
    const ViUInt16 type = startRead(vi, bufferSize, buffer);
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000);
    Look l = look(vi, type);
    if (l.status < 0) return kStatusCheckFailed;
    if (!l.waiting) return kNothingWaiting;
    *returnCount = 0;
    ViStatus st = readReply(vi, type, sessionSource(vi), BlockRules{}, bufferSize, buffer, *returnCount);
    return st < 0 ? st : l.value;
}

// Retries the polling read, pausing between tries, until anything but kNothingWaiting comes back;
// with seconds 2 and nothing waiting, kNoReply comes once two seconds have passed. Other errors
// return at once.
ViStatus readBinaryReplyWithin(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount, double seconds) {
    const double start = clk::Timer();
    for (;;) {
        ViStatus st = RVTX_CreadInstrDataBinary(vi, bufferSize, buffer, returnCount);
        if (st != kNothingWaiting) return st;
        if (clk::Timer() - start >= seconds) return kNoReply;
        pausePoll();
    }
}

// Reads through the formatted-I/O buffer without checking first; after a stray byte up to 1000
// more are read and dropped so the rest of that reply does not start the next read.
ViStatus RVTX_BufreadInstrDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount) {
    const ViUInt16 type = startRead(vi, bufferSize, buffer);
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000);
    *returnCount = 0;
    BlockRules rules;
    rules.discardAfterStrayByte = 1000;
    return readReply(vi, type, sessionSource(vi, true), rules, bufferSize, buffer, *returnCount);
}

ViStatus RVTX_SreadInstrDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount) {
    const ViUInt16 type = startRead(vi, bufferSize, buffer);
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10000);
    Look l = look(vi, type);
    if (l.status < 0) return kStatusCheckFailed;
    // On GPIB the read goes ahead even when the status byte shows nothing waiting; only a serial
    // line with no bytes returns early.
    if (type == VI_INTF_ASRL && !l.waiting) return kNothingWaiting;
    TraceFile trace;
    BlockRules rules;
    rules.shortBlockIsFramingFault = true;
    rules.discardAfterStrayByte = 2000;
    ViUInt32 stored = 0;
    // Every byte read, markers and length digits included, is appended to the trace file; stored
    // reaches the caller only on success.
    ViStatus st = readReply(vi, type, sessionSource(vi, false, trace.handle()), rules, bufferSize, buffer, stored);
    if (st < 0) return st;
    *returnCount = stored;
    return l.value;
}

ViStatus RVTX_readInstrDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount) {
    const ViUInt16 type = startRead(vi, bufferSize, buffer);
    const double timeout = sessionTimeoutSeconds(vi);
    // On GPIB the wait uses the session timeout in milliseconds; a timeout or failed poll ends the
    // read.
    if (type == VI_INTF_GPIB && RVTX_waitMAV(vi, timeout * 1000.0) < 0) return kStatusCheckFailed;
    countOnly(vi, type);
    double waitedMs = 0;
    if (type == VI_INTF_ASRL) {
        const double start = clk::Timer();
        ViUInt32 waiting = 0;
        for (;;) {
            if (viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting) < 0) waiting = 0;
            double elapsed = clk::Timer() - start;
            waitedMs = elapsed * 1000.0;
            // Elapsed is cut to whole seconds as in RVTX_waitMAV, so a 0.5-second timeout waits up
            // to a full second.
            if (waiting > 0 || static_cast<double>(static_cast<long long>(elapsed)) >= timeout) break;
            pausePoll();
        }
        if (waiting == 0) return kWaitRanOut;
    }
    BlockRules rules;
    rules.shortBlockIsFramingFault = true;
    rules.fullBufferMustEnd = true;
    ViUInt32 stored = 0;
    ViStatus st = readReply(vi, type, sessionSource(vi), rules, bufferSize, buffer, stored);
    if (st < 0) return st;
    *returnCount = stored;
    // A serial read returns the milliseconds spent waiting, truncated (1500.7 gives 1500); GPIB
    // returns 0.
    return type == VI_INTF_ASRL ? static_cast<ViStatus>(waitedMs) : 0;
}

ViStatus RVTX_readBufferDataBinary(ViSession vi, ViUInt32 bufferSize, char* buffer, ViUInt32* returnCount) {
    *returnCount = 0;
    ViUInt16 type = 0;
    interfaceType(vi, type);
    Look l = look(vi, type);
    if (l.status < 0) return kStatusCheckFailed;
    if (!l.waiting) return kNothingWaiting;
    countOnly(vi, type);
    // A raw read with no block parsing: serial asks for the bytes said to be waiting, GPIB for up
    // to 10000, both capped at bufferSize.
    ViUInt32 want = type == VI_INTF_ASRL ? static_cast<ViUInt32>(l.value) : 10000;
    return viBufRead(vi, buffer, std::min(want, bufferSize), returnCount);
}

// Returns the source bytes used, markers and closing line feed included, or a negative code:
// "#15hello\n" gives 9 with the five data bytes stored in destination.
ViInt32 ReadDataFromBuffer(const char* source, ViUInt32 sourceLength, char* destination, ViUInt32 destinationSize) {
    ViUInt32 consumed = 0, stored = 0;
    BlockRules rules;
    rules.shortBlockIsFramingFault = true;
    rules.endOfSourceEndsReply = true;
    const ViStatus st =
        readBlocks(memorySource(source, sourceLength, consumed), rules, destinationSize, destination, stored);
    return st < 0 ? st : static_cast<ViInt32>(consumed);
}

}  // namespace rvtx
