/*
 * Covers the remaining driver entry points. These are the checked open with its argument checks
 * and identity matching, and measurement queries through the query-name table. They also include
 * value lists batched into command lines, parsing of number lists, block parsing in memory, the
 * tracing and waiting block readers, the packed completion wait, common queries,
 * operation-complete waiting, small helpers and a raw serial probe. Most tests run on the
 * fixture's scripted peers in virtual time, while the pure functions use plain TEST. Tests that
 * rely on queryNames call vukRVTX_setup_arrays first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "driver/rs232.h"
#include "tests/driver/driver_fixture.h"

namespace {

using namespace rvtx;
using kdtest::DriverTest;

// Each row breaks one or more arguments, and the status names the first bad parameter in order.
// The last row has a bad port, baud, id and reset flag, yet reports parameter 3. In every case vi
// becomes VI_NULL and no peer is opened. The final check pins the raw value invalidParameter(3)
// produces.
TEST_F(DriverTest, CheckedOpenRefusesArgumentsInParameterOrderBeforeOpening) {
    struct Case {
        ViInt16 type, address, port;
        ViInt32 baud;
        ViBoolean id, reset;
        ViStatus status;
    } cases[] = {
        {2, 14, 3, 9600, 1, 1, invalidParameter(1)}, {1, 0, 3, 9600, 1, 1, invalidParameter(2)},
        {1, 31, 3, 9600, 1, 1, invalidParameter(2)}, {0, 14, 5, 9600, 1, 1, invalidParameter(3)},
        {0, 14, 3, 600, 1, 1, invalidParameter(4)},  {0, 14, 3, 9600, 2, 1, invalidParameter(5)},
        {0, 14, 3, 9600, 1, 2, invalidParameter(6)}, {0, 14, 5, 600, 2, 2, invalidParameter(3)},
    };
    for (const auto& c : cases) {
        ViSession vi = 5;
        EXPECT_EQ(RVTX_Check(c.type, c.address, c.port, c.baud, c.id, c.reset, &vi, 0), c.status);
        EXPECT_EQ(vi, visa::VI_NULL);
        EXPECT_EQ(serial->open + gpib->open, 0);
    }
    EXPECT_EQ(static_cast<uint32_t>(invalidParameter(3)), 0xBFFC0003u);
}

// Identities are accepted by their beginning: three different prefixes pass, while an unknown one
// or silence gives kIdQueryFailed. A successful open must leave RTS/CTS flow control on the port.
// Every case must end with the serial peer closed, whether the open failed or passed and was
// closed here.
TEST_F(DriverTest, CheckedOpenAcceptsTheKnownIdentitiesByTheirBeginning) {
    struct Case {
        const char* identity;
        ViStatus status;  // 0: success
    } cases[] = {
        {"VOLTECH,PMi,anything at all\n", 0},
        {"VUK TEMBRA Rorereriri Systems GmbH,RVT320,1234,2.1\n", 0},
        {"VUK TEMBRA Rorereriri Systems GmbH,RVT110,1,1\n", 0},
        {"ACME,SCOPE,1,1\n", kIdQueryFailed},
        {"", kIdQueryFailed},
    };
    for (const auto& c : cases) {
        std::string identity = c.identity;
        serial->answer = [identity](const std::string& line) { return line == "*IDN?" ? identity : std::string(); };
        ViSession vi = 5;
        ViStatus st = RVTX_Check(0, 14, 3, 115200, 1, 1, &vi, 1);
        if (c.status == 0) {
            EXPECT_GE(st, 0) << c.identity;
            EXPECT_NE(vi, visa::VI_NULL);
            ASSERT_FALSE(serial->settings.empty());
            EXPECT_EQ(serial->settings.back().flowControl, visa::VI_ASRL_FLOW_RTS_CTS);
            RVTX_close(vi, 1);
        } else {
            EXPECT_EQ(st, c.status) << c.identity;
            EXPECT_EQ(vi, visa::VI_NULL);
        }
        EXPECT_EQ(serial->open, 0);
    }
    auto lines = serial->writtenLines();
    // Each of the three accepted identities is asked once, the unknown one once, and the silent
    // peer four times: 3 + 1 + 4 lines of "*IDN?".
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "*IDN?"), 3 + 1 + 4) << "four tries when nothing answers";
}

// Indexes 42 and -1 are rejected as parameter 2 before anything is written. Index 29 must send
// "FREQ?", since only that line gets a number back, and " 49.987" with its leading space parses.
// Index 0 gets "x" and fails with kCannotInterpretReply.
TEST_F(DriverTest, QuantityQueriesUseTheQueryNameTable) {
    vukRVTX_setup_arrays();
    ViSession vi = openOn(true);
    RVTX_setTimeout(vi, 1000);
    gpib->answer = [](const std::string& line) { return line == "FREQ?" ? std::string(" 49.987\n") : "x\n"; };
    double value = 0;
    EXPECT_EQ(RVTX_readMeasurement(vi, 42, &value), invalidParameter(2));
    EXPECT_EQ(RVTX_readMeasurement(vi, -1, &value), invalidParameter(2));
    EXPECT_TRUE(gpib->writtenText().empty());
    EXPECT_GE(RVTX_readMeasurement(vi, 29, &value), 0);
    EXPECT_DOUBLE_EQ(value, 49.987);
    EXPECT_EQ(RVTX_readMeasurement(vi, 0, &value), kCannotInterpretReply);
}

// 45 indexes go out as lines of 20, 20 and 5 query names, hence 19 semicolons in each full line.
// Indexes run i % 42, so the last line holds 40, 41, 0, 1 and 2, ending
// "CYCL?;DIST?;UAC?;UCF?;UDC?". The answers to the lines are joined with ';'.
TEST_F(DriverTest, ValueListsGoOutInLinesOfTwentyNames) {
    vukRVTX_setup_arrays();
    ViSession vi = openOn(true);
    RVTX_setTimeout(vi, 1000);
    visa::viSetAttribute(vi, visa::VI_ATTR_TERMCHAR_EN, visa::VI_TRUE);
    int line = 0;
    gpib->answer = [&line](const std::string&) { return "L" + std::to_string(++line) + "\n"; };
    std::vector<ViInt16> indexes(45);
    for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<ViInt16>(i % 42);
    char result[256];
    EXPECT_GE(RVTX_read_vals(vi, indexes.data(), 45, result, sizeof result), 0);
    auto lines = gpib->writtenLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ';'), 19);
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ';'), 19);
    EXPECT_EQ(lines[2], "CYCL?;DIST?;UAC?;UCF?;UDC?");
    EXPECT_EQ(lines[0].substr(0, 10), "UAC?;UCF?;");
    EXPECT_STREQ(result, "L1\n;L2\n;L3\n");
    // The joined answers take 11 bytes plus the terminator, which cannot fit in 6, so the call
    // returns kNoReply.
    char tiny[6];
    EXPECT_EQ(RVTX_read_vals(vi, indexes.data(), 45, tiny, sizeof tiny), kNoReply) << "the copy does not fit";
    // One out-of-range index among valid ones rejects the whole list as parameter 2.
    ViInt16 bad[] = {3, 42};
    EXPECT_EQ(RVTX_read_vals(vi, bad, 2, result, sizeof result), invalidParameter(2));
}

// Fields are split at ';' and read as numbers, exponent form included. A field made of the marker
// bytes shown counts as 0. A field that is not a number, or fewer fields than asked for, gives
// kNotANumber.
TEST(StringToArray, SplitsNumbersAndTakesTheMissingMarkerAsZero) {
    double v[4] = {9, 9, 9, 9};
    EXPECT_EQ(RVTX_string_to_array("1.5;-2;3e2;0.25", 4, v), 0);
    EXPECT_DOUBLE_EQ(v[0], 1.5);
    EXPECT_DOUBLE_EQ(v[1], -2);
    EXPECT_DOUBLE_EQ(v[2], 300);
    EXPECT_DOUBLE_EQ(v[3], 0.25);
    const char marked[] = {'7', ';', '\xFF', '\xFF', '\xFF', '\x7F', ';', '8', '\0'};
    EXPECT_EQ(RVTX_string_to_array(marked, 3, v), 0);
    EXPECT_DOUBLE_EQ(v[1], 0.0);
    EXPECT_DOUBLE_EQ(v[2], 8);
    EXPECT_EQ(RVTX_string_to_array("1;abc;3", 3, v), kNotANumber);
    EXPECT_EQ(RVTX_string_to_array("1;2", 3, v), kNotANumber) << "too few fields";
}

// The result is the number of source bytes used, or a fault code. Two blocks and the line feed use
// 6 + 5 + 1 = 12, leaving "rest" unread; a bare line feed uses 1; a block with no line feed uses
// all 6. With 4 bytes of room "abc" fits but "def" does not, which gives kBlockTooLong.
TEST(BlocksInMemory, AreTakenApartWithinBothBuffers) {
    struct Case {
        std::string source;
        ViUInt32 room;
        ViInt32 result;
        std::string data;
    } cases[] = {
        {"#13abc#12de\nrest", 16, 12, "abcde"},
        {"\n", 16, 1, ""},
        {"#13abc", 16, 6, "abc"},
        {"x#13abc\n", 16, kStrayByte, ""},
        {"#0\n", 16, kBadLengthDigit, ""},
        {"#19abc", 16, kShortBlock, ""},
        {"#2", 16, kShortBlock, ""},
        {"#13abc#13def\n", 4, kBlockTooLong, ""},
    };
    for (const auto& c : cases) {
        // out is zeroed so std::string(out) stops right after the stored data.
        char out[16] = {};
        ViInt32 r = ReadDataFromBuffer(c.source.data(), static_cast<ViUInt32>(c.source.size()), out, c.room);
        EXPECT_EQ(r, c.result) << c.source;
        if (r >= 0) {
            EXPECT_EQ(std::string(out), c.data) << c.source;
        }
    }
}

// The trace file is appended to, not replaced. "before" remains, followed by exactly the first
// reply's bytes, header and line feed included, while "#11z\n" stays out. The count is the payload
// alone, 4 + 13 = 17.
TEST_F(DriverTest, TracingBlockReaderAppendsExactlyTheBytesOfTheReply) {
    ViSession vi = openOn(false);
    const std::string reply = "#14abcd#213ABCDEFGHIJKLM\n";
    folder.write(kBlockTraceFile, "before");
    serial->feed(reply + "#11z\n");
    char buffer[32];
    ViUInt32 count = 0;
    EXPECT_GT(RVTX_SreadInstrDataBinary(vi, sizeof buffer, buffer, &count), 0);
    EXPECT_EQ(count, 17u);
    EXPECT_EQ(std::string(buffer, count), "abcdABCDEFGHIJKLM");
    auto trace = folder.read(kBlockTraceFile);
    EXPECT_EQ(std::string(trace.begin(), trace.end()), "before" + reply);
}

// Two 6-byte blocks meet 8 bytes of room, and the second is refused before any byte of it is
// copied. Unlike RVTX_CreadInstrDataBinary, this reader leaves count untouched on failure.
TEST_F(DriverTest, TracingBlockReaderRefusesABlockPastTheRoomLeft) {
    ViSession vi = openOn(false);
    serial->feed("#16abcdef#16ghijkl\n");
    char buffer[8 + 4];
    std::fill(std::begin(buffer), std::end(buffer), '\x55');
    ViUInt32 count = 99;
    EXPECT_EQ(RVTX_SreadInstrDataBinary(vi, 8, buffer, &count), kBlockTooLong);
    EXPECT_EQ(buffer[8], '\x55') << "the second block would have overrun the buffer";
    EXPECT_EQ(count, 99u) << "set only on success";
}

// With nothing fed, the wait ends after the 2 s timeout with kWaitRanOut. Blocks of 4, 4 and 1
// exceed 8 bytes of room and give kBufferFull, and the flush clears what remains before the next
// read. A GPIB session with nothing waiting fails with kStatusCheckFailed instead of waiting.
TEST_F(DriverTest, WaitingBlockReaderRunsOutOrFillsTheBuffer) {
    ViSession vi = openOn(false);
    RVTX_setTimeout(vi, 2000);
    char buffer[8];
    ViUInt32 count = 0;
    const double start = clk::Timer();
    EXPECT_EQ(RVTX_readInstrDataBinary(vi, sizeof buffer, buffer, &count), kWaitRanOut);
    EXPECT_GE(clk::Timer() - start, 2.0);
    serial->feed("#14abcd#14efgh#11i\n");
    EXPECT_EQ(RVTX_readInstrDataBinary(vi, sizeof buffer, buffer, &count), kBufferFull);
    RVTX_flushInstrData(vi);
    serial->feed("#14abcd\n");
    EXPECT_GE(RVTX_readInstrDataBinary(vi, sizeof buffer, buffer, &count), 0);
    EXPECT_EQ(count, 4u);
    ViSession g = openOn(true);
    RVTX_setTimeout(g, 500);
    EXPECT_EQ(RVTX_readInstrDataBinary(g, sizeof buffer, buffer, &count), kStatusCheckFailed);
}

// The completion answer comes as a one-byte block. Payload '1' gives 0 and '0' gives kNoReply. A
// bad length digit passes through as kBadLengthDigit, and silence ends in kNoReply.
TEST_F(DriverTest, PackedCompletionWaitReadsOneDataByte) {
    ViSession vi = openOn(true);
    RVTX_setTimeout(vi, 3000);
    gpib->answer = [](const std::string&) { return std::string("#111\n"); };
    EXPECT_EQ(RVTX_writeCmdwithOPCwaitB(vi, "FRZ ON;*OPC?\n"), 0);
    gpib->answer = [](const std::string&) { return std::string("#110\n"); };
    EXPECT_EQ(RVTX_writeCmdwithOPCwaitB(vi, "FRZ ON;*OPC?\n"), kNoReply);
    gpib->answer = [](const std::string&) { return std::string("#0\n"); };
    EXPECT_EQ(RVTX_writeCmdwithOPCwaitB(vi, "FRZ ON;*OPC?\n"), kBadLengthDigit);
    gpib->answer = nullptr;
    EXPECT_EQ(RVTX_writeCmdwithOPCwaitB(vi, "FRZ ON;*OPC?\n"), kNoReply) << "nothing ever came";
}

// The instrument revision and the model come from the fourth and second comma fields of the *IDN?
// reply, and a reply with only two fields cannot be interpreted. An *ESR? answer of "+4" gives
// kInstrumentError, "1" gives 0, and text that is not a number gives kCannotInterpretReply.
TEST_F(DriverTest, CommonQueriesScanTheirAnswers) {
    ViSession vi = openOn(true);
    RVTX_setTimeout(vi, 1000);
    std::string esr = "+4\n";
    gpib->answer = [&esr](const std::string& line) -> std::string {
        if (line == "*IDN?") return "VUK TEMBRA Rorereriri Systems GmbH,RVT320,000123,V2.10\n";
        if (line == "*TST?") return "0\n";
        if (line == "*ESR?") return esr;
        return "";
    };
    std::string driverRev, instrumentRev, model;
    EXPECT_GE(RVTX_revisionQuery(vi, driverRev, instrumentRev), 0);
    EXPECT_EQ(driverRev, "Rev 2.0, 10/02, CVI 6.0");
    EXPECT_EQ(instrumentRev, "V2.10");
    EXPECT_GE(RVTX_InstrumentQuery(vi, model), 0);
    EXPECT_EQ(model, "RVT320");
    ViInt16 selfTest = 7;
    EXPECT_GE(RVTX_selfTest(vi, &selfTest), 0);
    EXPECT_EQ(selfTest, 0);
    EXPECT_EQ(RVTX_checkInstrStatus(vi), kInstrumentError) << "0x04: query error";
    esr = "1\n";
    EXPECT_EQ(RVTX_checkInstrStatus(vi), 0);
    esr = "junk\n";
    EXPECT_EQ(RVTX_checkInstrStatus(vi), kCannotInterpretReply);
    gpib->answer = [](const std::string& line) { return line == "*IDN?" ? std::string("JUST,TWO\n") : ""; };
    EXPECT_EQ(RVTX_InstrumentQuery(vi, model), kCannotInterpretReply);
}

// On serial, waitOpc returns 0 at once and writes nothing. On GPIB it writes "*OPC" and returns
// kNoReply no sooner than the 1 s limit. waitEvMAV gives 0 once something waits and kNoReply
// otherwise.
TEST_F(DriverTest, OperationCompleteWaitPollsTheStatusByteOnGpibOnly) {
    ViSession s = openOn(false);
    EXPECT_EQ(RVTX_waitOpc(s, 1.0), 0);
    EXPECT_TRUE(serial->writtenText().empty());
    ViSession g = openOn(true);
    const double start = clk::Timer();
    EXPECT_EQ(RVTX_waitOpc(g, 1.0), kNoReply);
    EXPECT_GE(clk::Timer() - start, 1.0);
    EXPECT_EQ(gpib->writtenText(), "*OPC\n");
    EXPECT_EQ(RVTX_waitEvMAV(g, 300), kNoReply);
    gpib->feed("x\n");
    EXPECT_EQ(RVTX_waitEvMAV(g, 300), 0);
    EXPECT_EQ(RVTX_defaultInstrSetup(s), visa::VI_ERROR_TMO) << "nobody answers *ESR?";
}

TEST_F(DriverTest, SmallHelpersDoWhatTheySay) {
    EXPECT_EQ(RVTX_reset(visa::VI_NULL), 0);
    // fileOnDisk returns 1 only for a file that exists; RVTX_Set_I_Range is only called here, with
    // nothing checked.
    EXPECT_EQ(RVTX_fileOnDisk(folder.file("nothing")), 0);
    folder.write("present", "x");
    EXPECT_EQ(RVTX_fileOnDisk(folder.file("present")), 1);
    RVTX_Set_I_Range();
}

// The probe must talk to the "ASRL1::INSTR" peer: it applies the given baud, sends "*idn?\r" and
// closes the port again. The port's settings are applied twice, the second time with RTS/CTS.
// Afterwards an rs232 write on the probe's port number finds the port closed. With the transport
// unregistered, the next probe fails with kCannotOpenPort.
TEST_F(DriverTest, RawSerialProbeSendsTheIdentificationRequestOnComOne) {
    kdtest::ScopedPeer com1("ASRL1::INSTR");
    EXPECT_EQ(RVTX_MiniPC_init(4, 19200), 0);
    EXPECT_EQ(com1->writtenText(), "*idn?\r");
    ASSERT_EQ(com1->settings.size(), 2u);
    EXPECT_EQ(com1->settings[0].baud, 19200u);
    EXPECT_EQ(com1->settings[1].flowControl, visa::VI_ASRL_FLOW_RTS_CTS);
    EXPECT_EQ(com1->open, 0) << "the port is closed again";
    EXPECT_EQ(rs232::ComWrt(4, "x", 1), rs232::kPortNotOpen);
    visa::registerTransport("ASRL1::INSTR", nullptr);
    EXPECT_EQ(RVTX_MiniPC_init(4, 19200), rs232::kCannotOpenPort);
}

}  // namespace
