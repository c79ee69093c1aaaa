/*
 * Checks the driver's text-level operations on scripted peers in virtual time. These are the *OPC?
 * completion wait, waiting for a reply and its timing per bus, flushing, bounded text reads, the
 * error-queue query in each command language, and the status-byte or byte-count check. Each test
 * sets a peer's answer function or feeds bytes, then calls one driver entry point. It then
 * compares the status, the elapsed virtual time, the lines the peer received and the popups the
 * scripted host recorded.
 */
#include <string>
#include <vector>

#include "tests/driver/driver_fixture.h"

namespace {

using namespace rvtx;
using kdtest::DriverTest;

// Only a leading '1' counts as completion, so "1,whatever follows" passes. "0" and a block reply
// give kNoReply and one popup titled after the command. An empty answer gives VI_ERROR_TMO and no
// popup.
TEST_F(DriverTest, CompletionWaitLooksOnlyAtTheFirstCharacter) {
    struct Case {
        const char* reply;
        ViStatus status;
        bool popup;
    } cases[] = {
        {"1\n", kOpcAnswered, false},    {"1,whatever follows\n", kOpcAnswered, false},
        {"0\n", kNoReply, true},         {"#111\n", kNoReply, true},
        {"", visa::VI_ERROR_TMO, false},
    };
    ViSession vi = openOn(true);
    visa::viSetAttribute(vi, visa::VI_ATTR_TMO_VALUE, 1000);
    for (const auto& c : cases) {
        popups.clear();
        std::string reply = c.reply;
        // The answer function outlives this loop pass, so it holds its own copy of the reply
        // rather than a reference to the loop's string.
        gpib->answer = [reply](const std::string&) { return reply; };
        EXPECT_EQ(RVTX_writeCmdwithOPCwait(vi, "RANG 1;*OPC?\n"), c.status) << c.reply;
        auto calls = popups.calls();
        ASSERT_EQ(calls.size(), c.popup ? 1u : 0u) << c.reply;
        if (c.popup) {
            EXPECT_EQ(calls[0].title, "Answer to RANG 1;*OPC?\n");
            EXPECT_EQ(calls[0].text, "");
        }
    }
}

// GPIB waits end at the limit itself, 0.5 s or 1.5 s. Serial waits end at the next whole second
// above it: 500 ms waits 1 s and 1500 ms waits 2 s.
TEST_F(DriverTest, WaitForAReplyGivesUpAtItsLimitSeriallyInWholeSeconds) {
    struct Case {
        bool onGpib;
        double limitMs;
        double atLeast, below;
    } cases[] = {
        {true, 500, 0.5, 0.55},
        {false, 500, 1.0, 1.05},
        {false, 1500, 2.0, 2.05},
        {true, 1500, 1.5, 1.55},
    };
    for (const auto& c : cases) {
        ViSession vi = openOn(c.onGpib);
        const double start = clk::Timer();
        EXPECT_EQ(RVTX_waitMAV(vi, c.limitMs), kNoReply);
        const double took = clk::Timer() - start;
        EXPECT_GE(took, c.atLeast) << c.onGpib << " " << c.limitMs;
        EXPECT_LT(took, c.below) << c.onGpib << " " << c.limitMs;
    }
}

// On GPIB the result carries the status byte, checked here by its 0x10 bit once a reply waits. On
// serial it is the count of waiting bytes, 5 for "12345". A closed serial session gives a negative
// status.
TEST_F(DriverTest, WaitForAReplyReportsWhatIsWaiting) {
    ViSession g = openOn(true);
    gpib->feed("1\n");
    EXPECT_EQ(RVTX_waitMAV(g, 500) & 0x10, 0x10);
    ViSession s = openOn(false);
    serial->feed("12345");
    EXPECT_EQ(RVTX_waitMAV(s, 500), 5);
    visa::viClose(s);
    EXPECT_LT(RVTX_waitMAV(s, 500), 0);
}

TEST_F(DriverTest, FlushWithNothingWaitingTakesOneFullTimeout) {
    for (bool onGpib : {false, true}) {
        ViSession vi = openOn(onGpib);
        RVTX_setTimeout(vi, 3000);
        const double start = clk::Timer();
        EXPECT_EQ(RVTX_flushInstrData(vi), 0);
        EXPECT_GE(clk::Timer() - start, 3.0);
        EXPECT_LT(clk::Timer() - start, 3.1);
    }
}

TEST_F(DriverTest, FlushDiscardsEveryWaitingReply) {
    ViSession vi = openOn(false);
    RVTX_setTimeout(vi, 500);
    serial->feed("#14abcd\n#14efgh\nplain text\n");
    EXPECT_EQ(RVTX_flushInstrData(vi), 0);
    EXPECT_EQ(serial->waiting(), 0u);
}

// The stream never stops, so the flush always finds more. It gives kNoReply after 10 to 11 s of
// virtual time, although the session timeout is only 1 s.
TEST_F(DriverTest, FlushOfAPeerThatNeverStopsEndsAtItsDeadline) {
    ViSession vi = openOn(true);
    RVTX_setTimeout(vi, 1000);
    gpib->stream = "#14abcd\n";
    const double start = clk::Timer();
    EXPECT_EQ(RVTX_flushInstrData(vi), kNoReply);
    EXPECT_GE(clk::Timer() - start, 10.0);
    EXPECT_LT(clk::Timer() - start, 11.0);
}

// With the termination character on, a count of 10 stops after ten bytes with VI_SUCCESS_MAX_CNT.
// The next read of up to 59 bytes takes the rest and ends at the line feed with
// VI_SUCCESS_TERM_CHAR. With nothing left, it returns kNoReply and sets count to 0.
TEST_F(DriverTest, ReadInstrDataWaitsThenReadsAtMostTheCount) {
    ViSession vi = openOn(false);
    visa::viSetAttribute(vi, visa::VI_ATTR_TERMCHAR_EN, visa::VI_TRUE);
    serial->feed("VUK,RVT320,123,1.0\n");
    char buffer[59];
    ViUInt32 count = 0;
    EXPECT_EQ(RVTX_readInstrData(vi, 10, buffer, &count), visa::VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(std::string(buffer, count), "VUK,RVT320");
    EXPECT_EQ(RVTX_readInstrData(vi, 59, buffer, &count), visa::VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(std::string(buffer, count), ",123,1.0\n");
    RVTX_setTimeout(vi, 1000);
    EXPECT_EQ(RVTX_readInstrData(vi, 59, buffer, &count), kNoReply);
    EXPECT_EQ(count, 0u);
}

// Language 1 asks "ERRALL?" and language 0 asks ":SYST:ERR:ALL?". The reply is split at its first
// comma into a number and the text after it, quotes kept.
TEST_F(DriverTest, ErrorQueueIsAskedInTheCurrentLanguage) {
    ViSession vi = openOn(true);
    RVTX_setTimeout(vi, 2000);
    gpib->answer = [](const std::string& line) {
        if (line == "ERRALL?") return std::string("0,No error\n");
        if (line == ":SYST:ERR:ALL?") return std::string("-113,\"Undefined header\"\n");
        return std::string();
    };
    ViInt32 code = 99;
    std::string text;
    rvtx::commandLanguage = 1;
    EXPECT_EQ(RVTX_errorQuery(vi, &code, text), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(text, "No error");
    ViUInt32 timeout = 0;
    visa::viGetAttribute(vi, visa::VI_ATTR_TMO_VALUE, &timeout);
    EXPECT_EQ(timeout, 2000u) << "restored after the query";

    rvtx::commandLanguage = 0;
    EXPECT_EQ(RVTX_errorQuery(vi, &code, text), 0);
    EXPECT_EQ(code, -113);
    EXPECT_EQ(text, "\"Undefined header\"");
    EXPECT_EQ(gpib->writtenLines(), (std::vector<std::string>{"ERRALL?", ":SYST:ERR:ALL?"}));

    // With no answer the query times out, and the session is left at 10 s rather than the 2 s it
    // had before.
    gpib->answer = nullptr;
    EXPECT_EQ(RVTX_errorQuery(vi, &code, text), visa::VI_ERROR_TMO);
    visa::viGetAttribute(vi, visa::VI_ATTR_TMO_VALUE, &timeout);
    EXPECT_EQ(timeout, 10000u) << "left at 10 s after a failed query";
}

// On GPIB the result is the status byte, with the 0x10 bit clear until "x" is waiting and set
// after.
TEST_F(DriverTest, CheckForAReplyGivesTheStatusByteOrTheByteCount) {
    ViSession g = openOn(true);
    ViUInt32 result = 77;
    EXPECT_EQ(RVTX_CheckMAV(g, 0, &result), visa::VI_SUCCESS);
    EXPECT_EQ(result & 0x10, 0u);
    gpib->feed("x");
    EXPECT_EQ(RVTX_CheckMAV(g, 0, &result), visa::VI_SUCCESS);
    EXPECT_EQ(result & 0x10, 0x10u);
    ViUInt16 stb = 0;
    ViSession s = openOn(false);
    // stb is preset to 55 so the check shows that a serial poll leaves it as it was.
    stb = 55;
    EXPECT_EQ(RVTX_poll(s, &stb), visa::VI_SUCCESS);
    EXPECT_EQ(stb, 55) << "a serial poll does nothing";
}

}  // namespace
