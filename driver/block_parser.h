#pragma once
// The one reader of IEEE 488.2 definite-length blocks ("#", a digit n from 1
// to 9, n length digits, the data), back to back until a line feed, that
// every block reader of the driver goes through.
#include <functional>

#include "driver/rvtx.h"

namespace rvtx {

// Where the bytes come from, and how the rest of a broken reply is dropped.
struct BlockSource {
    std::function<ViStatus(char* into, ViUInt32 count, ViUInt32& got)> read;
    std::function<void()> discardReplies;
};

// The session read (or the formatted-I/O read), each byte mirrored into an
// open trace file when one is given; the rest of a broken reply is dropped
// with what else is waiting.
BlockSource sessionSource(ViSession vi, bool formattedRead = false, int traceFile = -1);

// A trace file that cannot be written costs the read nothing; the failure is
// said once, on the standard error, with the system's reason.
void reportTraceFailure();

// The differences between the readers.
struct BlockRules {
    bool shortBlockIsFramingFault = false;  // kShortBlock instead of the read's status
    ViUInt32 discardAfterStrayByte = 0;     // bytes read and dropped before kStrayByte
    bool fullBufferMustEnd = false;         // kBufferFull when a full buffer is not followed by the end
    // The reply is all in memory: its end ends the reply after a whole block,
    // and a block it cuts short is a short block.
    bool endOfSourceEndsReply = false;
};

// A reply already in memory; `consumed` counts the bytes the parser took.
BlockSource memorySource(const char* data, ViUInt32 length, ViUInt32& consumed);

// Reads one reply into buffer; stored gets the data bytes kept. Returns
// VI_SUCCESS or a negative code. A block never goes past bufferSize: one
// that does not fit the room left gives kBlockTooLong and stays unread.
// Termination on the termination character must be off.
ViStatus readBlocks(const BlockSource& source, const BlockRules& rules, ViUInt32 bufferSize, char* buffer,
                    ViUInt32& stored);

}  // namespace rvtx
