/*
 * Tests session behaviour over ScriptedPeer links in virtual time. It covers how reads end, how
 * writes end, the status byte and clear, attributes per interface, closed and lost sessions, open
 * errors, buffer flushes and formatted queries. The fixture installs a VirtualClock, so timeouts
 * advance clk::Timer without real waiting and elapsed time can be checked exactly. Sessions on
 * ASRL3 or GPIB::14 reach the two registered peers, whose recorded state is compared with what the
 * session reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/clock/clock.h"
#include "platform/visa/visa.h"
#include "tests/platform_visa/scripted_transport.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace visa;

// A session on a scripted peer, in virtual time.
struct SessionTest : ::testing::Test {
    kdtest::TempFolder folder;
    clk::VirtualClock clock;
    // The clock is installed before the peers and the manager are built, so every wait in a test
    // uses virtual time.
    clk::ScopedClock scoped{clock};
    kdtest::ScopedPeer serial{"ASRL3::INSTR"};
    // Also reached as GPIB0::14::INSTR, because names are compared in their canonical form.
    kdtest::ScopedPeer gpib{"GPIB::14"};
    ViSession rm = VI_NULL;

    void SetUp() override { ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS); }
    void TearDown() override { viClose(rm); }

    // A failed open is only an expectation failure: the test goes on with VI_NULL.
    ViSession open(const std::string& name) {
        ViSession vi = VI_NULL;
        EXPECT_EQ(viOpen(rm, name, VI_NO_LOCK, 0, &vi), VI_SUCCESS) << name;
        return vi;
    }
    // Trims the buffer to the bytes actually read, so the partial data from a timed-out read is
    // returned too.
    std::string read(ViSession vi, ViUInt32 count, ViStatus& status) {
        std::string out(count, '\0');
        ViUInt32 got = 0;
        status = viRead(vi, out.data(), count, &got);
        out.resize(got);
        return out;
    }
};

TEST_F(SessionTest, ReadEndsOnCountTerminationCharacterOrTimeout) {
    struct Case {
        const char* name;
        bool onGpib;
        bool termCharEnabled;
        uint16_t endIn;  // serial only
        std::string input;
        ViUInt32 count;
        ViStatus status;
        std::string expected;
    } cases[] = {
        {"termination character", false, true, VI_ASRL_END_NONE, "abc\ndef", 100, VI_SUCCESS_TERM_CHAR, "abc\n"},
        {"count before the terminator", false, true, VI_ASRL_END_NONE, "abc\ndef", 2, VI_SUCCESS_MAX_CNT, "ab"},
        {"serial end-in alone ends on it", false, false, VI_ASRL_END_TERMCHAR, "ab\ncd", 10, VI_SUCCESS_TERM_CHAR,
         "ab\n"},
        {"count only", false, false, VI_ASRL_END_NONE, "ab\ncd", 5, VI_SUCCESS_MAX_CNT, "ab\ncd"},
        {"timeout keeps the partial count", false, false, VI_ASRL_END_NONE, "ab", 5, VI_ERROR_TMO, "ab"},
        {"nothing at all", false, true, VI_ASRL_END_NONE, "", 5, VI_ERROR_TMO, ""},
        {"gpib without termination", true, false, 0, "ab\ncd", 10, VI_ERROR_TMO, "ab\ncd"},
        {"gpib termination", true, true, 0, "ab\ncd", 10, VI_SUCCESS_TERM_CHAR, "ab\n"},
    };
    // On GPIB, a line feed ends a read only when the termination character is enabled. On serial,
    // it also ends a read when END_IN is TERMCHAR, even with TERMCHAR_EN off. For example, the
    // gpib case without termination gets all five bytes of ab\ncd and then times out, because
    // count 10 is never reached.
    for (const auto& c : cases) {
        auto& peer = c.onGpib ? gpib : serial;
        ViSession vi = open(c.onGpib ? "GPIB::14" : "ASRL3::INSTR");
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 500), VI_SUCCESS);
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, c.termCharEnabled), VI_SUCCESS);
        if (!c.onGpib) {
            ASSERT_EQ(viSetAttribute(vi, VI_ATTR_ASRL_END_IN, c.endIn), VI_SUCCESS);
        }
        peer->feed(c.input);
        const double start = clk::Timer();
        ViStatus status = 0;
        EXPECT_EQ(read(vi, c.count, status), c.expected) << c.name;
        EXPECT_EQ(status, c.status) << c.name;
        // A 500 ms timeout must cost between 0.5 and 0.6 s of virtual time.
        if (status == VI_ERROR_TMO) {
            EXPECT_GE(clk::Timer() - start, 0.5) << c.name;
            EXPECT_LT(clk::Timer() - start, 0.6) << c.name;
        }
        viClose(vi);
        // The peers are shared across cases, so input one case leaves behind must not reach the
        // next.
        peer->input.clear();
    }
}

TEST_F(SessionTest, BytesBeyondATerminatedReadWaitForTheNextRead) {
    ViSession vi = open("ASRL3::INSTR");
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    serial->feed("one\ntwo\n");
    ViStatus status = 0;
    EXPECT_EQ(read(vi, 100, status), "one\n");
    ViUInt32 waiting = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting), VI_SUCCESS);
    // AVAIL_NUM counts the four bytes of two\n left after the terminated read.
    EXPECT_EQ(waiting, 4u);
    EXPECT_EQ(read(vi, 100, status), "two\n");
}

TEST_F(SessionTest, WaitingByteCountIsThirtyTwoBitsWide) {
    ViSession vi = open("ASRL3::INSTR");
    // More than 65535 bytes, so the count does not fit in 16 bits.
    serial->feed(std::string(70000, 'x'));
    ViUInt32 waiting = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting), VI_SUCCESS);
    EXPECT_EQ(waiting, 70000u);
    ViUInt16 narrow = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &narrow), VI_ERROR_INV_PARAMETER)
        << "a 16-bit target would cut the count";
}

TEST_F(SessionTest, WriteEndsWithABreakOrTheTerminationCharacterWhenAsked) {
    ViSession vi = open("ASRL3::INSTR");
    ViUInt32 written = 0;
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_BREAK), VI_SUCCESS);
    EXPECT_EQ(viWrite(vi, " \0", 2, &written), VI_SUCCESS);
    EXPECT_EQ(written, 2u);
    // A break adds no byte: the space and the NUL go out as written, and the peer counts one
    // break.
    EXPECT_EQ(serial->breaks, 1);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_TERMCHAR), VI_SUCCESS);
    EXPECT_EQ(viWrite(vi, "*IDN?", 5, &written), VI_SUCCESS);
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_ASRL_END_OUT, VI_ASRL_END_NONE), VI_SUCCESS);
    EXPECT_EQ(viWrite(vi, "X", 1, &written), VI_SUCCESS);
    // TERMCHAR appends a line feed after *IDN? while NONE adds nothing, for 2 + 6 + 1 = 9 bytes in
    // all.
    EXPECT_EQ(serial->writtenText(), std::string(" \0*IDN?\nX", 9));
    EXPECT_EQ(serial->breaks, 1);
}

TEST_F(SessionTest, StatusByteShowsAQueuedReplyAndClearDiscardsIt) {
    ViSession vi = open("GPIB0::14::INSTR");
    ViUInt16 stb = 0xFF;
    EXPECT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    // Bit 0x10 follows ScriptedTransport::statusByte, which sets it while input waits.
    EXPECT_EQ(stb & 0x10, 0);
    gpib->feed("1\n");
    EXPECT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb & 0x10, 0x10);
    EXPECT_EQ(viClear(vi), VI_SUCCESS);
    EXPECT_EQ(gpib->clears, 1);
    EXPECT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb & 0x10, 0);
    gpib->present = false;
    // With the peer not present, both clear and the status byte report no listeners.
    EXPECT_EQ(viClear(vi), VI_ERROR_NLISTENERS);
    EXPECT_EQ(viReadSTB(vi, &stb), VI_ERROR_NLISTENERS);
}

TEST_F(SessionTest, AttributesFollowTheInterfaceOfTheSession) {
    ViSession s = open("ASRL3::INSTR");
    ViSession g = open("GPIB::14");
    struct Case {
        const char* name;
        ViSession vi;
        ViAttr attribute;
        ViAttrState value;
        ViStatus expected;
    } sets[] = {
        {"timeout", s, VI_ATTR_TMO_VALUE, 20000, VI_SUCCESS},
        {"baud", s, VI_ATTR_ASRL_BAUD, 115200, VI_SUCCESS},
        {"stop bits one", s, VI_ATTR_ASRL_STOP_BITS, VI_ASRL_STOP_ONE, VI_SUCCESS},
        {"stop bits eleven", s, VI_ATTR_ASRL_STOP_BITS, 11, VI_ERROR_NSUP_ATTR_STATE},
        {"rts/cts", s, VI_ATTR_ASRL_FLOW_CNTRL, VI_ASRL_FLOW_RTS_CTS, VI_SUCCESS},
        {"flow 3", s, VI_ATTR_ASRL_FLOW_CNTRL, 3, VI_ERROR_NSUP_ATTR_STATE},
        {"break length", s, VI_ATTR_ASRL_BREAK_LEN, 100, VI_SUCCESS},
        {"break length 0", s, VI_ATTR_ASRL_BREAK_LEN, 0, VI_ERROR_NSUP_ATTR_STATE},
        {"termchar 300", s, VI_ATTR_TERMCHAR, 300, VI_ERROR_NSUP_ATTR_STATE},
        {"termchar enable 2", s, VI_ATTR_TERMCHAR_EN, 2, VI_ERROR_NSUP_ATTR_STATE},
        {"queue length", g, VI_ATTR_MAX_QUEUE_LENGTH, 4096, VI_SUCCESS},
        {"read mode flush disable", g, VI_ATTR_RD_BUF_OPER_MODE, VI_FLUSH_DISABLE, VI_SUCCESS},
        {"write mode flush disable", g, VI_ATTR_WR_BUF_OPER_MODE, VI_FLUSH_DISABLE, VI_ERROR_NSUP_ATTR_STATE},
        {"serial attribute on gpib", g, VI_ATTR_ASRL_BAUD, 9600, VI_ERROR_NSUP_ATTR},
        {"interface type", s, VI_ATTR_INTF_TYPE, 1, VI_ERROR_ATTR_READONLY},
        {"bytes waiting", s, VI_ATTR_ASRL_AVAIL_NUM, 1, VI_ERROR_ATTR_READONLY},
        {"primary address", g, VI_ATTR_GPIB_PRIMARY_ADDR, 3, VI_ERROR_ATTR_READONLY},
        {"unknown", g, 0x3FFF0999, 1, VI_ERROR_NSUP_ATTR},
    };
    // The results tell apart an unsupported value (NSUP_ATTR_STATE), an attribute the interface
    // lacks (NSUP_ATTR) and a read-only attribute (ATTR_READONLY). The read buffer mode takes
    // VI_FLUSH_DISABLE, but the write buffer mode refuses it.
    for (const auto& c : sets) EXPECT_EQ(viSetAttribute(c.vi, c.attribute, c.value), c.expected) << c.name;

    ViUInt32 u32 = 0;
    ViUInt16 u16 = 0;
    EXPECT_EQ(viGetAttribute(s, VI_ATTR_TMO_VALUE, &u32), VI_SUCCESS);
    EXPECT_EQ(u32, 20000u);
    EXPECT_EQ(viGetAttribute(g, VI_ATTR_MAX_QUEUE_LENGTH, &u32), VI_SUCCESS);
    EXPECT_EQ(u32, 4096u);
    EXPECT_EQ(viGetAttribute(s, VI_ATTR_INTF_TYPE, &u16), VI_SUCCESS);
    EXPECT_EQ(u16, VI_INTF_ASRL);
    EXPECT_EQ(viGetAttribute(s, VI_ATTR_INTF_NUM, &u16), VI_SUCCESS);
    // The interface number comes from the resource name: 3 for ASRL3.
    EXPECT_EQ(u16, 3);
    EXPECT_EQ(viGetAttribute(g, VI_ATTR_INTF_TYPE, &u16), VI_SUCCESS);
    EXPECT_EQ(u16, VI_INTF_GPIB);
    EXPECT_EQ(viGetAttribute(g, VI_ATTR_GPIB_PRIMARY_ADDR, &u16), VI_SUCCESS);
    // The primary address, 14, comes from GPIB::14.
    EXPECT_EQ(u16, 14);
    ViSession owner = VI_NULL;
    EXPECT_EQ(viGetAttribute(g, VI_ATTR_RM_SESSION, &owner), VI_SUCCESS);
    EXPECT_EQ(owner, rm);
    char name[VI_FIND_BUFLEN];
    EXPECT_EQ(viGetAttribute(s, VI_ATTR_INTF_INST_NAME, name), VI_SUCCESS);
    // scripted is ScriptedTransport::instanceName, placed after the resource prefix.
    EXPECT_STREQ(name, "ASRL3 (scripted)");
    // Line settings reach the link through configureSerial, and the last set recorded carries the
    // baud and flow control set above.
    ASSERT_FALSE(serial->settings.empty());
    EXPECT_EQ(serial->settings.back().baud, 115200u);
    EXPECT_EQ(serial->settings.back().flowControl, VI_ASRL_FLOW_RTS_CTS);
}

TEST_F(SessionTest, ARefusedLineSettingKeepsTheOldValue) {
    ViSession vi = open("ASRL3::INSTR");
    serial->refuseSettings = true;
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_ASRL_BAUD, 115200), VI_ERROR_NSUP_ATTR_STATE);
    ViUInt32 baud = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_BAUD, &baud), VI_SUCCESS);
    // The refused baud leaves the session at 9600, the value it had after opening.
    EXPECT_EQ(baud, 9600u);
}

TEST_F(SessionTest, EveryOperationOnAClosedSessionFailsAtOnce) {
    ViSession vi = open("ASRL3::INSTR");
    ASSERT_EQ(viClose(vi), VI_SUCCESS);
    EXPECT_EQ(serial->open, 0) << "the link is closed with the session";
    const double start = clk::Timer();
    char buffer[8];
    ViUInt32 n = 0;
    ViUInt16 stb = 0;
    ViUInt32 value = 0;
    // Each call below, viClose included, treats the closed handle as invalid.
    EXPECT_EQ(viRead(vi, buffer, 8, &n), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viWrite(vi, "x", 1, &n), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, 1), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_TMO_VALUE, &value), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viReadSTB(vi, &stb), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClear(vi), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viFlush(vi, VI_IO_IN_BUF), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viSetBuf(vi, VI_READ_BUF, 10), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viClose(vi), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(clk::Timer() - start, 0.0) << "nothing waited";
    ViSession again = open("ASRL3::INSTR");
    EXPECT_NE(again, vi) << "handles are never reused";
}

TEST_F(SessionTest, ClosingTheResourceManagerClosesItsSessions) {
    ViSession a = open("ASRL3::INSTR");
    ViSession b = open("GPIB::14");
    EXPECT_EQ(serial->open + gpib->open, 2);
    ASSERT_EQ(viClose(rm), VI_SUCCESS);
    // Closing the manager destroyed the transports of both its sessions.
    EXPECT_EQ(serial->open + gpib->open, 0);
    ViUInt32 n = 0;
    EXPECT_EQ(viWrite(a, "x", 1, &n), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viWrite(b, "x", 1, &n), VI_ERROR_INV_OBJECT);
    ViSession vi = VI_NULL;
    // After closing, the manager handle itself is invalid, and a session handle cannot stand in
    // for a manager.
    EXPECT_EQ(viOpen(rm, "ASRL3::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viOpen(a, "ASRL3::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_OBJECT) << "not a manager";
}

TEST_F(SessionTest, OpenReportsBadNamesMissingResourcesAndLocks) {
    // Starting at 77 shows that a failed open writes VI_NULL to the output.
    ViSession vi = 77;
    EXPECT_EQ(viOpen(rm, "COM1", VI_NO_LOCK, 0, &vi), VI_ERROR_INV_RSRC_NAME);
    EXPECT_EQ(vi, VI_NULL);
    // ASRL4 is neither registered nor in a table; COM1 above does not even parse.
    EXPECT_EQ(viOpen(rm, "ASRL4::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_RSRC_NFOUND);
    // Access mode 1 is refused even for a resource that exists.
    EXPECT_EQ(viOpen(rm, "ASRL3::INSTR", 1, 0, &vi), VI_ERROR_INV_ACC_MODE);
    // A factory that returns an empty pointer makes ASRL4 a listed resource that cannot be opened.
    // It is unregistered at the end so later tests do not see it.
    visa::registerTransport("ASRL4::INSTR", [] { return std::unique_ptr<visa::Transport>(); });
    EXPECT_EQ(viOpen(rm, "ASRL4::INSTR", VI_NO_LOCK, 0, &vi), VI_ERROR_RSRC_NFOUND)
        << "a listed resource that cannot be opened";
    visa::registerTransport("ASRL4::INSTR", nullptr);
}

TEST_F(SessionTest, FlushOfTheReceiveBufferDropsWhatHasArrived) {
    ViSession vi = open("ASRL3::INSTR");
    viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_TRUE);
    serial->feed("a\nb\nc\n");
    ViStatus status = 0;
    EXPECT_EQ(read(vi, 10, status), "a\n");
    EXPECT_EQ(viFlush(vi, VI_READ_BUF), VI_SUCCESS);
    // VI_READ_BUF flushes only the formatted-I/O read buffer, which plain viRead leaves empty.
    // VI_IO_IN_BUF then drops the remaining c\n.
    EXPECT_EQ(read(vi, 10, status), "b\n") << "the formatted-I/O buffer holds nothing";
    EXPECT_EQ(viFlush(vi, VI_IO_IN_BUF), VI_SUCCESS);
    ViUInt32 waiting = 1;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting), VI_SUCCESS);
    EXPECT_EQ(waiting, 0u);
}

TEST_F(SessionTest, SmallCountOnlyReadsTakeWhatHasArrivedAndKeepItForTheNextReads) {
    for (bool onGpib : {false, true}) {
        auto& peer = onGpib ? gpib : serial;
        ViSession vi = open(onGpib ? "GPIB::14" : "ASRL3::INSTR");
        viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, VI_FALSE);
        if (!onGpib) viSetAttribute(vi, VI_ATTR_ASRL_END_IN, VI_ASRL_END_NONE);
        viSetAttribute(vi, VI_ATTR_TMO_VALUE, 500);
        peer->feed("#14ab\ncd\n");
        ViStatus status = 0;
        // The one-byte read pulls all nine bytes from the link in a single trip, and the session
        // keeps the other eight.
        EXPECT_EQ(read(vi, 1, status), "#");
        EXPECT_EQ(status, VI_SUCCESS_MAX_CNT);
        EXPECT_EQ(peer->waiting(), 0u) << "one trip to the link took the whole reply";
        ViUInt16 stb = 0;
        if (onGpib) {
            EXPECT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
            EXPECT_EQ(stb & 0x10, 0x10) << "what the session holds is a message waiting";
        } else {
            ViUInt32 waiting = 0;
            EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting), VI_SUCCESS);
            EXPECT_EQ(waiting, 8u);
        }
        EXPECT_EQ(read(vi, 2, status), "14");
        EXPECT_EQ(read(vi, 4, status), "ab\nc") << "count only: a line feed ends nothing";
        EXPECT_EQ(status, VI_SUCCESS_MAX_CNT);
        const double start = clk::Timer();
        // Asks for 4 bytes when only d\n remains, so it waits out the 500 ms timeout and returns
        // those 2 bytes with VI_ERROR_TMO.
        EXPECT_EQ(read(vi, 4, status), "d\n") << "the rest, then the timeout";
        EXPECT_EQ(status, VI_ERROR_TMO);
        EXPECT_GE(clk::Timer() - start, 0.5);
        EXPECT_LT(clk::Timer() - start, 0.6);

        peer->feed("xyz\n");
        EXPECT_EQ(read(vi, 1, status), "x");
        // Flushing VI_READ_BUF leaves the held yz\n in place.
        EXPECT_EQ(viFlush(vi, VI_READ_BUF), VI_SUCCESS);
        EXPECT_EQ(read(vi, 1, status), "y") << "bytes not yet read are no formatted-I/O buffer";
        // A clear on GPIB and a VI_IO_IN_BUF flush on serial both drop the held bytes, so the
        // short 10 ms read below finds nothing.
        if (onGpib) {
            EXPECT_EQ(viClear(vi), VI_SUCCESS);
        } else {
            EXPECT_EQ(viFlush(vi, VI_IO_IN_BUF), VI_SUCCESS);
        }
        viSetAttribute(vi, VI_ATTR_TMO_VALUE, 10);
        EXPECT_EQ(read(vi, 4, status), "") << "dropped with the receive buffer";
        EXPECT_EQ(status, VI_ERROR_TMO);
        viClose(vi);
    }
}

TEST_F(SessionTest, QueryWritesTheTextAndReadsOneTerminatedReply) {
    ViSession vi = open("GPIB::14");
    // When the query line is written, the answer queues the error reply and then a 5000-character
    // line behind it.
    gpib->answer = [](const std::string& line) {
        return line == ":SYST:ERR:ALL?" ? "0,\"No error\"\n" + std::string(5000, 'z') + "\n" : std::string();
    };
    char reply[64];
    // %s writes the text as given, line feed included; %t reads up to and including the
    // termination character.
    EXPECT_EQ(viQueryf(vi, "%s", "%t", ":SYST:ERR:ALL?\n", reply, sizeof reply), VI_SUCCESS);
    EXPECT_STREQ(reply, "0,\"No error\"\n");
    char small[4];
    // The next line goes into four bytes: three characters plus the terminating NUL. Afterwards
    // the peer holds nothing either.
    EXPECT_EQ(viScanf(vi, "%t", small, sizeof small), VI_SUCCESS);
    EXPECT_STREQ(small, "zzz") << "cut to size, the rest of that reply dropped";
    EXPECT_EQ(gpib->waiting(), 0u);
    // %d is refused as a write format.
    EXPECT_EQ(viQueryf(vi, "%d", "%t", "x", reply, sizeof reply), VI_ERROR_NSUP_FMT);
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, 100);
    // There is no answer for *IDN?, so the %t read runs out its 100 ms timeout.
    EXPECT_EQ(viQueryf(vi, "%s", "%t", "*IDN?\n", reply, sizeof reply), VI_ERROR_TMO);
}

TEST_F(SessionTest, ALostLinkGivesAnIoErrorAtOnce) {
    ViSession vi = open("ASRL3::INSTR");
    serial->gone = true;
    const double start = clk::Timer();
    char buffer[4];
    ViUInt32 n = 0;
    EXPECT_EQ(viRead(vi, buffer, 4, &n), VI_ERROR_IO);
    EXPECT_EQ(viWrite(vi, "x", 1, &n), VI_ERROR_IO);
    ViUInt32 waiting = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_ASRL_AVAIL_NUM, &waiting), VI_ERROR_IO);
    // The transport returns -1 at once when the peer is gone, so the read never reaches its
    // timeout wait.
    EXPECT_LT(clk::Timer() - start, 0.01);
}

}  // namespace
