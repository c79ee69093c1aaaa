/*
 * Parses a reply made of definite-length blocks from any BlockSource. sessionSource wraps a
 * session read, optionally mirrored into a trace file, and memorySource replays bytes already in
 * memory. readBlocks drives either source through the framing one block at a time, and BlockRules
 * picks how each caller treats short blocks, stray bytes, a full buffer and the end of the source.
 * The only state kept between calls is the flag that limits trace failures to one message.
 */
#include "driver/block_parser.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "platform/fileio/fileio.h"

namespace rvtx {

using namespace visa;

// exchange returns the old value, so only the first failure of the process prints; later trace
// failures stay silent.
void reportTraceFailure() {
    static std::atomic<bool> reported{false};
    if (reported.exchange(true)) return;
    std::fprintf(stderr, "kd: the block trace %s could not be written: %s\n", kBlockTraceFile,
                 fileio::LastErrorReason().c_str());
}

// The lambda copies vi, formattedRead and traceFile, so the source outlives this call. got is
// zeroed first so a failed read mirrors nothing, and only bytes actually returned are appended; a
// short trace write is reported but never changes the read's status.
BlockSource sessionSource(ViSession vi, bool formattedRead, int traceFile) {
    BlockSource s;
    s.read = [=](char* into, ViUInt32 count, ViUInt32& got) {
        got = 0;
        ViStatus st = formattedRead ? viBufRead(vi, into, count, &got) : viRead(vi, into, count, &got);
        if (traceFile >= 0 && got > 0 &&
            fileio::WriteFile(traceFile, into, static_cast<long>(got)) != static_cast<long>(got))
            reportTraceFailure();
        return st;
    };
    s.discardReplies = [vi] { discardWaitingReplies(vi); };
    return s;
}

// The read lambda holds consumed by reference, so the caller's variable must outlive the source.
// Each read copies min(count, bytes left): length 10, consumed 8, count 5 gives got 2, and a read
// at the end gives 0 with VI_SUCCESS, which readBlocks takes as the end of the source.
BlockSource memorySource(const char* data, ViUInt32 length, ViUInt32& consumed) {
    consumed = 0;
    BlockSource s;
    s.read = [data, length, &consumed](char* into, ViUInt32 count, ViUInt32& got) {
        got = std::min(count, length - consumed);
        std::copy(data + consumed, data + consumed + got, into);
        consumed += got;
        return VI_SUCCESS;
    };
    // Nothing waits behind a reply in memory, so there is nothing to drop.
    s.discardReplies = [] {};
    return s;
}

ViStatus readBlocks(const BlockSource& source, const BlockRules& rules, ViUInt32 bufferSize, char* buffer,
                    ViUInt32& stored) {
    stored = 0;
    // The byte after a block ('#' or the line feed) when it came with the block.
    bool haveNext = false;
    char next = 0;
    // Each pass handles one block: the leading byte (carried over or freshly read), the length
    // digit, the length digits, then the data.
    for (;;) {
        char c = next;
        ViUInt32 got = 0;
        ViStatus st = VI_SUCCESS;
        if (!haveNext) {
            st = source.read(&c, 1, got);
            if (st < 0) return st;
            // An empty read before a block is a clean end only for a reply in memory; a session
            // reply must end with its line feed.
            if (got == 0) return rules.endOfSourceEndsReply ? VI_SUCCESS : kNoByte;
        }
        haveNext = false;
        if (c == '\n') return VI_SUCCESS;
        if (rules.fullBufferMustEnd && stored == bufferSize) return kBufferFull;
        if (c != '#') {
            if (rules.discardAfterStrayByte > 0) {
                std::vector<char> rest(rules.discardAfterStrayByte);
                source.read(rest.data(), rules.discardAfterStrayByte, got);
            }
            return kStrayByte;
        }
        char digit = 0;
        st = source.read(&digit, 1, got);
        if (st < 0) return st;
        if (got == 0) return rules.endOfSourceEndsReply ? kShortBlock : kNoByte;
        if (digit < '1' || digit > '9') {
            source.discardReplies();
            return kBadLengthDigit;
        }
        char lengthText[9];
        const ViUInt32 n = static_cast<ViUInt32>(digit - '0');
        st = source.read(lengthText, n, got);
        if (st < 0) return st;
        // With a session source a short read of length digits falls through to the loop below,
        // where i >= got reports a bad length digit.
        if (got < n && rules.endOfSourceEndsReply) return kShortBlock;
        ViUInt32 length = 0;
        for (ViUInt32 i = 0; i < n; ++i) {
            if (i >= got || lengthText[i] < '0' || lengthText[i] > '9') {
                source.discardReplies();
                return kBadLengthDigit;
            }
            length = length * 10 + static_cast<ViUInt32>(lengthText[i] - '0');
        }
        // Example: bufferSize 100, stored 60 leaves room 40, so length 40 fits exactly and length
        // 41 returns here with its data still in the source.
        if (length > bufferSize - stored) return kBlockTooLong;
        // Every block is followed by a byte of the same reply, so where the
        // buffer has room it is read with the block (one read less per block)
        // and the buffer's byte there is put back.
        const bool withNext = length < bufferSize - stored;
        char* end = buffer + stored + length;
        // The extra byte lands on buffer[stored + length], so the caller's byte there is saved and
        // put back once the carried byte is copied into next.
        const char kept = withNext ? *end : 0;
        st = source.read(buffer + stored, length + (withNext ? 1 : 0), got);
        if (withNext) {
            // haveNext is set only when the extra byte really arrived; otherwise the next pass
            // reads a fresh byte.
            haveNext = got > length;
            next = *end;
            *end = kept;
        }
        // At most length bytes count as data, since the extra byte belongs to the next block or is
        // the line feed.
        stored += std::min(got, length);
        // This check comes before the status, so under shortBlockIsFramingFault a block cut short
        // by a timeout reports kShortBlock instead of the read's error.
        if (got < length && rules.shortBlockIsFramingFault) return kShortBlock;
        if (st < 0) return st;
    }
}

}  // namespace rvtx
