// The driver's definite-length block reader fed the input in chunks whose
// sizes the first bytes choose, under each reader's rules.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "driver/block_parser.h"

using rvtx::ViStatus;
using rvtx::ViUInt32;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    // Setting the low bit keeps the chunk size odd and never zero, so each read hands over 1 to
    // 255 bytes; a first byte of 0x04 gives chunks of 5.
    const uint8_t chunk = static_cast<uint8_t>(data[0] | 1);
    const uint8_t flags = data[1];
    const ViUInt32 bufferSize = data[2];
    data += 3;
    size -= 3;
    size_t at = 0;
    rvtx::BlockSource source;
    source.read = [&](char* into, ViUInt32 count, ViUInt32& got) -> ViStatus {
        // Each read copies the smallest of what was asked, the chunk size and what is left of the
        // input.
        const size_t n = std::min<size_t>({count, chunk, size - at});
        // With the input used up, every read reports no bytes and a negative status.
        if (n == 0) {
            got = 0;
            return -1;  // a timeout
        }
        std::memcpy(into, data + at, n);
        at += n;
        got = static_cast<ViUInt32>(n);
        return 0;
    };
    // Discarding replies skips the rest of the input.
    source.discardReplies = [&] { at = size; };
    rvtx::BlockRules rules;
    rules.shortBlockIsFramingFault = (flags & 1) != 0;
    rules.discardAfterStrayByte = (flags >> 1) & 7;
    rules.fullBufferMustEnd = (flags & 16) != 0;
    // One byte beyond bufferSize is allocated.
    std::vector<char> buffer(bufferSize + 1);
    ViUInt32 stored = 0;
    rvtx::readBlocks(source, rules, bufferSize, buffer.data(), stored);
    // Trap when the reader reports more stored bytes than the buffer size it was given.
    if (stored > bufferSize) __builtin_trap();
    return 0;
}
