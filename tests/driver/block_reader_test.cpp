/*
 * Drives the driver's binary block readers against scripted serial and GPIB peers in virtual time.
 * For each case it checks the status, the stored count and data, and what is left for the next
 * read. A table of replies runs through RVTX_CreadInstrDataBinary on both buses: each case opens a
 * fresh session, feeds the peer, reads once, drains the rest with stillWaiting, then closes.
 * Further tests cover recovery from a bad length digit amid cycles, the single look when nothing
 * waits, the attributes left on the session, serial backlog counts and short payloads. The last
 * tests run the bare readBlocks parser on a hand-made source and poll with readBinaryReplyWithin.
 */
#include <string>
#include <vector>

#include "driver/block_parser.h"
#include "tests/driver/driver_fixture.h"

namespace {

using namespace rvtx;
using kdtest::DriverTest;

// Builds a definite-length block: '#', the number of digits in the length, the length, then the
// data. For "abcd" the length "4" has one digit, giving "#14abcd". A 17-byte payload gives "#217"
// followed by the data.
std::string block(const std::string& data) {
    std::string len = std::to_string(data.size());
    return "#" + std::to_string(len.size()) + len + data;
}

// The bytes the next read of the session still gets, whether they wait at
// the peer or have already been taken into the session's read-ahead.
size_t stillWaiting(ViSession vi) {
    // With the termination character off and a 1 ms timeout, the read below takes everything up to
    // the 4096-byte vector without stopping at a line feed. It ends soon after nothing more comes.
    visa::viSetAttribute(vi, visa::VI_ATTR_TERMCHAR_EN, visa::VI_FALSE);
    visa::viSetAttribute(vi, visa::VI_ATTR_TMO_VALUE, 1);
    std::vector<char> rest(4096);
    ViUInt32 got = 0;
    // The status is ignored and only the reported count is returned, so a read that ends by
    // timeout still yields the bytes it got.
    visa::viRead(vi, rest.data(), static_cast<ViUInt32>(rest.size()), &got);
    return got;
}

// One row of the reply table: the bytes the peer holds, the room given to the reader, the expected
// status, count and data, and the byte count stillWaiting must find afterwards.
struct BlockCase {
    const char* name;
    std::string reply;
    ViUInt32 bufferSize;
    ViStatus status;  // 1: the positive "reply was waiting" value
    ViUInt32 count;
    std::string data;
    size_t leftWaiting;
};

// leftWaiting shows how far the reader got before it refused. With "#41473" and room for 1472, the
// header is taken but the 1473 data bytes and the line feed stay, 1474 in all. In the second-block
// case "abcd" uses 4 of the 6 bytes and "#14" is read, but the 4-byte block does not fit the 2
// left, so "efgh\n" (5 bytes) stays. A stray 'x' is consumed, leaving the 8 bytes of "#14abcd\n".
// A bad length digit discards everything, including the whole reply behind it.
std::vector<BlockCase> blockCases() {
    const std::string big(1473, 'b');
    return {
        {"only a line feed", "\n", 100, 1, 0, "", 0},
        {"three blocks back to back", block("abcd") + block("efgh") + block("0123456789ABCDEFG") + "\n", 100, 1, 25,
         "abcdefgh0123456789ABCDEFG", 0},
        {"a zero-length block", block("") + "\n", 100, 1, 0, "", 0},
        {"digit zero is the indefinite form", "#0abc\n#14abcd\n", 100, kBadLengthDigit, 0, "", 0},
        {"a letter for the digit", "#Xabc\n", 100, kBadLengthDigit, 0, "", 0},
        {"a letter in the length", "#2x4abcd\n", 100, kBadLengthDigit, 0, "", 0},
        {"a block one byte too long", "#41473" + big + "\n", 1472, kBlockTooLong, 0, "", 1473 + 1},
        {"a second block past the room left", block("abcd") + block("efgh") + "\n", 6, kBlockTooLong, 4, "abcd", 5},
        {"a stray byte where a block starts", "x#14abcd\n", 100, kStrayByte, 0, "", 8},
        {"a stray byte after a block", block("ab") + "1\n", 100, kStrayByte, 2, "ab", 1},
    };
}

TEST_F(DriverTest, BlockReaderTakesRepliesApartAndRefusesEveryFramingFault) {
    for (bool onGpib : {false, true}) {
        for (const auto& c : blockCases()) {
            auto& peer = peerOf(onGpib);
            ViSession vi = openOn(onGpib);
            peer.feed(c.reply);
            // The buffer is 16 bytes longer than the room announced and filled with 0x55, so any
            // write past bufferSize shows at buffer[bufferSize].
            std::vector<char> buffer(c.bufferSize + 16, '\x55');
            // 999 is not an expected count in any row, so a reader that never sets count fails the
            // check.
            ViUInt32 count = 999;
            ViStatus st = RVTX_CreadInstrDataBinary(vi, c.bufferSize, buffer.data(), &count);
            const std::string what = std::string(c.name) + (onGpib ? " (GPIB)" : " (serial)");
            if (c.status == 1) {
                EXPECT_GT(st, 0) << what;
            } else {
                EXPECT_EQ(st, c.status) << what;
            }
            EXPECT_EQ(count, c.count) << what;
            EXPECT_EQ(std::string(buffer.data(), c.data.size()), c.data) << what;
            EXPECT_EQ(buffer[c.bufferSize], '\x55') << what << ": nothing written past the buffer";
            EXPECT_EQ(stillWaiting(vi), c.leftWaiting) << what;
            visa::viClose(vi);
            peer.input.clear();
        }
    }
}

// A recording analyzer never falls silent: the rest of a reply with a bad
// length digit is dropped with what has arrived, and the read ends well
// within one session timeout instead of waiting for a silence that does not
// come. The next read gets a whole cycle.
TEST_F(DriverTest, ABadLengthDigitAmidCyclesEndsTheReadAtOnce) {
    const std::string cycle = block(std::string(1472, 'c')) + "\n";
    for (bool onGpib : {false, true}) {
        auto& peer = peerOf(onGpib);
        ViSession vi = openOn(onGpib);
        // The peer holds a reply with a bad digit followed by two whole cycles, and stream keeps
        // supplying more, so the link never goes quiet while the first read runs.
        peer.feed("#X" + std::string(1472, 'x') + "\n" + cycle + cycle);
        peer.stream = cycle;
        std::vector<char> buffer(1472);
        ViUInt32 count = 0;
        const double start = clk::Timer();
        const std::string what = onGpib ? "GPIB" : "serial";
        EXPECT_EQ(RVTX_CreadInstrDataBinary(vi, 1472, buffer.data(), &count), kBadLengthDigit) << what;
        EXPECT_LT(clk::Timer() - start, 1.0) << what;
        // The stream stops and one fresh cycle is fed. A count of exactly 1472 on the next read
        // shows it began at a block header, not at leftover bytes of the broken reply.
        peer.stream.clear();
        peer.feed(cycle);
        EXPECT_GT(RVTX_CreadInstrDataBinary(vi, 1472, buffer.data(), &count), 0) << what;
        EXPECT_EQ(count, 1472u) << what << ": the broken reply is gone";
        visa::viClose(vi);
        peer.input.clear();
    }
}

// With nothing fed, the reader must return kNothingWaiting within 10 ms of virtual time. A closed
// handle, or a GPIB peer that has left the bus, gives kStatusCheckFailed instead, which keeps
// "nothing yet" apart from "cannot ask".
TEST_F(DriverTest, BlockReaderLooksOnceAndSaysWhenNothingIsWaiting) {
    for (bool onGpib : {false, true}) {
        ViSession vi = openOn(onGpib);
        char buffer[16];
        ViUInt32 count = 0;
        const double start = clk::Timer();
        EXPECT_EQ(RVTX_CreadInstrDataBinary(vi, sizeof buffer, buffer, &count), kNothingWaiting);
        EXPECT_LT(clk::Timer() - start, 0.01) << "one look, no wait";
        visa::viClose(vi);
        EXPECT_EQ(RVTX_CreadInstrDataBinary(vi, sizeof buffer, buffer, &count), kStatusCheckFailed)
            << "a closed session fails the status check";
    }
    ViSession vi = openOn(true);
    gpib->present = false;
    char buffer[16];
    ViUInt32 count = 0;
    EXPECT_EQ(RVTX_CreadInstrDataBinary(vi, sizeof buffer, buffer, &count), kStatusCheckFailed)
        << "no analyzer on the bus";
}

// After a successful block read the session must hold a 10 s timeout, serial end-in of none and
// the termination character on, whatever the reader changed while reading.
TEST_F(DriverTest, BlockReaderLeavesTheSessionForTheNextReply) {
    ViSession vi = openOn(false);
    serial->feed(block("xyz") + "\n");
    char buffer[16];
    ViUInt32 count = 0;
    ASSERT_GT(RVTX_CreadInstrDataBinary(vi, sizeof buffer, buffer, &count), 0);
    ViUInt32 timeout = 0;
    // endIn starts at 9 so an attribute that was never filled in cannot pass as VI_ASRL_END_NONE.
    ViUInt16 endIn = 9, termCharOn = 0;
    visa::viGetAttribute(vi, visa::VI_ATTR_TMO_VALUE, &timeout);
    visa::viGetAttribute(vi, visa::VI_ATTR_ASRL_END_IN, &endIn);
    visa::viGetAttribute(vi, visa::VI_ATTR_TERMCHAR_EN, &termCharOn);
    EXPECT_EQ(timeout, 10000u);
    EXPECT_EQ(endIn, visa::VI_ASRL_END_NONE);
    EXPECT_EQ(termCharOn, 1);
}

TEST_F(DriverTest, ASerialBacklogIsAPositiveCountNotALostInstrument) {
    ViSession vi = openOn(false);
    // block() gives a 7-byte header "#570000", so the reply is 7 + 70000 + 1 = 70008 bytes. That
    // whole reply size is the positive status expected from the reader.
    const std::string reply = block(std::string(70000, 'd')) + "\n";
    serial->feed(reply);
    std::vector<char> buffer(70000);
    ViUInt32 count = 0;
    EXPECT_EQ(RVTX_CreadInstrDataBinary(vi, 70000, buffer.data(), &count), static_cast<ViStatus>(reply.size()));
    EXPECT_EQ(count, 70000u);
    ViUInt32 waiting = 0;
    // A second reply is fed, and on serial RVTX_CheckMAV must report the 70008 waiting bytes with
    // status 0, not treat the backlog as a lost instrument.
    serial->feed(reply);
    EXPECT_EQ(RVTX_CheckMAV(vi, 0, &waiting), 0);
    EXPECT_EQ(waiting, reply.size());
}

TEST_F(DriverTest, ARepliesPayloadCutShortIsAReadFailure) {
    ViSession vi = openOn(false);
    // "#210abc" promises 10 bytes but only 3 arrive. The read times out with VI_ERROR_TMO yet
    // still reports the 3 bytes it stored.
    serial->feed("#210abc");
    char buffer[16];
    ViUInt32 count = 0;
    EXPECT_EQ(RVTX_CreadInstrDataBinary(vi, sizeof buffer, buffer, &count), visa::VI_ERROR_TMO);
    EXPECT_EQ(count, 3u);
}

// The parser behind every reader, with a source that can also deliver nothing.
TEST(BlockParser, AReadThatDeliversNoByteIsItsOwnFault) {
    std::string bytes = "#14ab";
    size_t pos = 0;
    int discarded = 0;
    BlockSource source;
    // The source hands out the string in pieces no larger than asked and reports success with got
    // 0 once it is used up. discardReplies only counts its calls.
    source.read = [&](char* into, ViUInt32 count, ViUInt32& got) {
        got = static_cast<ViUInt32>(std::min<size_t>(count, bytes.size() - pos));
        bytes.copy(into, got, pos);
        pos += got;
        return visa::VI_SUCCESS;
    };
    source.discardReplies = [&] { ++discarded; };
    char buffer[8];
    ViUInt32 stored = 0;
    EXPECT_EQ(readBlocks(source, BlockRules{}, sizeof buffer, buffer, stored), kNoByte)
        << "the payload came short, then the next one-byte read gave nothing";
    EXPECT_EQ(stored, 2u);
    // shortBlockIsFramingFault turns the same short payload into kShortBlock instead of waiting
    // for one more byte.
    BlockRules strict;
    strict.shortBlockIsFramingFault = true;
    bytes = "#14ab";
    pos = 0;
    EXPECT_EQ(readBlocks(source, strict, sizeof buffer, buffer, stored), kShortBlock);
    bytes = "#0";
    pos = 0;
    EXPECT_EQ(readBlocks(source, BlockRules{}, sizeof buffer, buffer, stored), kBadLengthDigit);
    // Across the three runs so far, discardReplies has been called once in all.
    EXPECT_EQ(discarded, 1);
    bytes = "";
    pos = 0;
    // An empty source gives kNoByte at the very first byte.
    EXPECT_EQ(readBlocks(source, BlockRules{}, sizeof buffer, buffer, stored), kNoByte);
}

// readBinaryReplyWithin keeps trying until its deadline. With nothing fed it returns kNoReply no
// sooner than 2 s. Once "#111\n" waits, it returns a positive status with the single payload byte
// '1'.
TEST_F(DriverTest, PollingForABinaryReplyEndsAtItsDeadline) {
    ViSession vi = openOn(true);
    char answer = 0;
    ViUInt32 count = 0;
    const double start = clk::Timer();
    EXPECT_EQ(readBinaryReplyWithin(vi, 1, &answer, &count, 2.0), kNoReply);
    EXPECT_GE(clk::Timer() - start, 2.0);
    gpib->feed("#111\n");
    EXPECT_GT(readBinaryReplyWithin(vi, 1, &answer, &count, 2.0), 0);
    EXPECT_EQ(answer, '1');
}

}  // namespace
