/*
 * Exercises opening, clearing and closing analyzer sessions, and the range checkers. RVTX_init
 * picks GPIB or serial from its interface type, clears the device, then sends the reset with *OPC?
 * and waits for the answer. When init fails, the session must be closed and the handle nulled.
 * Further tests cover the language switch and how serial and GPIB clears differ. They also check
 * what close sends with and without a clear, and the inclusive bounds of each range checker.
 */
#include <string>
#include <vector>

#include "tests/driver/driver_fixture.h"

namespace {

using namespace rvtx;
using kdtest::DriverTest;

// On GPIB, init clears once, writes "*RST;*OPC?", leaves a 20 s timeout and fills queryNames. On
// serial it sends a break, then a space and a NUL before the reset line, applies the baud and
// keeps flow control off.
TEST_F(DriverTest, InitOpensTheResourceNamedByInterfaceAndResetsTheAnalyzer) {
    ViSession vi = visa::VI_NULL;
    ViStatus st = RVTX_init(1, 14, 0, 0, 1, 1, &vi, 1);
    EXPECT_GE(st, 0);
    ASSERT_NE(vi, visa::VI_NULL);
    EXPECT_EQ(gpib->clears, 1);
    EXPECT_EQ(gpib->writtenLines(), std::vector<std::string>{"*RST;*OPC?"});
    ViUInt32 timeout = 0;
    visa::viGetAttribute(vi, visa::VI_ATTR_TMO_VALUE, &timeout);
    EXPECT_EQ(timeout, 20000u);
    EXPECT_STREQ(queryNames[0], "UAC?");
    EXPECT_STREQ(queryNames[41], "DIST?");
    EXPECT_EQ(RVTX_close(vi, 1), visa::VI_SUCCESS);

    rvtx::commandLanguage = 1;
    st = RVTX_init(0, 0, 3, 115200, 1, 1, &vi, 1);
    EXPECT_GE(st, 0);
    ASSERT_NE(vi, visa::VI_NULL);
    EXPECT_EQ(serial->breaks, 1);
    // The expected text holds a NUL, so it is built with an explicit length of 13; a C string
    // would stop at the NUL.
    EXPECT_EQ(serial->writtenText(), std::string(" \0*RST;*OPC?\n", 13));
    ASSERT_FALSE(serial->settings.empty());
    EXPECT_EQ(serial->settings.back().baud, 115200u);
    EXPECT_EQ(serial->settings.back().flowControl, 0) << "no flow control, whatever the handshake flag";
    EXPECT_EQ(rvtx::commandLanguage, 0) << "the break left the analyzer in SCPI";
    EXPECT_TRUE(popups.calls().empty());
    RVTX_close(vi, 1);
}

// Each case breaks one step of init, and the end of the loop puts every peer setting back so the
// next case starts clean. Only a lost analyzer or a lost serial link raises the "Cannot clear
// device" popup.
TEST_F(DriverTest, InitFailuresLeaveNothingOpen) {
    struct Case {
        const char* name;
        ViInt16 interfaceType;
        std::function<void()> arrange;
        ViStatus status;  // 0: any negative
        bool clearPopup;
    } cases[] = {
        {"baud rate refused", 0, [&] { serial->refuseSettings = true; }, visa::VI_ERROR_NSUP_ATTR_STATE, false},
        {"no such interface type", 2, [] {}, 0, false},
        {"wrong reset answer", 1, [&] { gpib->answer = [](const std::string&) { return "0\n"; }; }, kNoReply, false},
        {"silent analyzer", 0, [&] { serial->answer = nullptr; }, kNoReply, false},
        {"no analyzer on the bus", 1, [&] { gpib->present = false; }, kNoReply, true},
        {"serial link gone", 0, [&] { serial->gone = true; }, kNoReply, true},
    };
    for (const auto& c : cases) {
        c.arrange();
        popups.clear();
        // vi starts at 1234 so a failed init must actively set it to VI_NULL.
        ViSession vi = 1234;
        ViStatus st = RVTX_init(c.interfaceType, 14, 3, 9600, 1, 1, &vi, 1);
        if (c.status == 0) {
            EXPECT_LT(st, 0) << c.name;
        } else {
            EXPECT_EQ(st, c.status) << c.name;
        }
        EXPECT_EQ(vi, visa::VI_NULL) << c.name;
        EXPECT_EQ(serial->open + gpib->open, 0) << c.name << ": session closed";
        auto calls = popups.calls();
        EXPECT_EQ(calls.size(), c.clearPopup ? 1u : 0u) << c.name;
        if (c.clearPopup && !calls.empty()) {
            EXPECT_EQ(calls[0].title, "Error");
            EXPECT_EQ(calls[0].text, "Cannot clear device");
        }
        serial->refuseSettings = false;
        serial->gone = false;
        serial->answer = kdtest::opcAnswer;
        gpib->present = true;
        gpib->answer = kdtest::opcAnswer;
    }
}

TEST_F(DriverTest, TheResetWaitsUpToTwentySeconds) {
    serial->answer = nullptr;
    ViSession vi = visa::VI_NULL;
    const double start = clk::Timer();
    EXPECT_EQ(RVTX_init(0, 0, 3, 9600, 1, 1, &vi, 1), kNoReply);
    const double took = clk::Timer() - start;
    EXPECT_GE(took, 22.0) << "2 s after the break, then the 20-s reset";
    EXPECT_LT(took, 23.0);
}

// An out-of-range language is rejected as parameter 1 before anything is written or stored.
// Language 1 sends "SYST:LANG SHORT;*OPC?" and language 0 sends "LANG SCPI;*OPC?". The language is
// stored before the answer is checked, so an answer of "0" leaves it at 1 and raises a popup
// titled after the command.
TEST_F(DriverTest, LanguageSwitchRemembersTheLanguageBeforeSending) {
    ViSession vi = openOn(true);
    EXPECT_EQ(RVTX_changeLanguage(vi, 2), invalidParameter(1));
    EXPECT_EQ(static_cast<uint32_t>(invalidParameter(1)), 0xBFFC0001u);
    EXPECT_TRUE(gpib->writtenText().empty());
    EXPECT_EQ(rvtx::commandLanguage, 0);

    EXPECT_EQ(RVTX_changeLanguage(vi, 1), kOpcAnswered);
    EXPECT_EQ(gpib->writtenLines().back(), "SYST:LANG SHORT;*OPC?");
    EXPECT_EQ(rvtx::commandLanguage, 1);
    EXPECT_EQ(RVTX_changeLanguage(vi, 0), kOpcAnswered);
    EXPECT_EQ(gpib->writtenLines().back(), "LANG SCPI;*OPC?");

    gpib->answer = [](const std::string&) { return "0\n"; };
    EXPECT_EQ(RVTX_changeLanguage(vi, 1), kNoReply);
    EXPECT_EQ(rvtx::commandLanguage, 1) << "set even though the analyzer did not confirm";
    ASSERT_EQ(popups.calls().size(), 1u);
    EXPECT_EQ(popups.calls()[0].title, "Answer to SYST:LANG SHORT;*OPC?\n");
    EXPECT_EQ(popups.calls()[0].text, "");
}

// A GPIB clear uses the bus clear and keeps commandLanguage. A serial clear takes at least 2 s and
// sends a break, then a space and a NUL. It also discards waiting input, resets commandLanguage to
// 0 and leaves end-out at none.
TEST_F(DriverTest, ASerialClearResetsTheLanguageAGpibClearDoesNot) {
    ViSession g = openOn(true);
    ViSession s = openOn(false);
    rvtx::commandLanguage = 1;
    EXPECT_EQ(RVTX_DeviceClear(g), visa::VI_SUCCESS);
    EXPECT_EQ(rvtx::commandLanguage, 1);
    EXPECT_EQ(gpib->clears, 1);
    serial->feed("stale reply\n");
    const double start = clk::Timer();
    EXPECT_EQ(RVTX_DeviceClear(s), visa::VI_SUCCESS);
    EXPECT_GE(clk::Timer() - start, 2.0);
    EXPECT_EQ(rvtx::commandLanguage, 0);
    EXPECT_EQ(serial->breaks, 1);
    EXPECT_EQ(serial->writtenText(), std::string(" \0", 2));
    EXPECT_EQ(serial->waiting(), 0u) << "the receive buffer is discarded";
    ViUInt16 endOut = 9;
    visa::viGetAttribute(s, visa::VI_ATTR_ASRL_END_OUT, &endOut);
    EXPECT_EQ(endOut, visa::VI_ASRL_END_NONE);
}

// With the clear flag at 1, close writes nothing, and writes through the old handle then fail with
// VI_ERROR_INV_OBJECT. With 0 on GPIB, close clears the device once and writes "CONT OFF;:GTL"
// before closing.
TEST_F(DriverTest, CloseWithoutClearSendsNothingWithClearHandsBackToLocal) {
    for (bool onGpib : {false, true}) {
        ViSession vi = openOn(onGpib);
        EXPECT_EQ(RVTX_close(vi, 1), visa::VI_SUCCESS);
        EXPECT_TRUE(peerOf(onGpib).writtenText().empty());
        EXPECT_EQ(peerOf(onGpib).open, 0);
        ViUInt32 n = 0;
        EXPECT_EQ(visa::viWrite(vi, "x", 1, &n), visa::VI_ERROR_INV_OBJECT);
    }
    ViSession vi = openOn(true);
    EXPECT_EQ(RVTX_close(vi, 0), visa::VI_SUCCESS);
    EXPECT_EQ(gpib->clears, 1);
    EXPECT_EQ(gpib->writtenLines(), std::vector<std::string>{"CONT OFF;:GTL"});
    EXPECT_EQ(gpib->open, 0);
}

// A failed clear at close returns kNoReply, shows the popup and leaves the peer open. Closing
// again without a clear succeeds, and any later close of the handle fails at once.
TEST_F(DriverTest, AFailedClearAtCloseKeepsTheSessionOpen) {
    ViSession vi = openOn(true);
    gpib->present = false;
    EXPECT_EQ(RVTX_close(vi, 0), kNoReply);
    ASSERT_EQ(popups.calls().size(), 1u);
    EXPECT_EQ(popups.calls()[0].text, "Cannot clear device");
    EXPECT_EQ(gpib->open, 1);
    EXPECT_EQ(RVTX_close(vi, 1), visa::VI_SUCCESS);
    EXPECT_EQ(RVTX_close(vi, 1), visa::VI_ERROR_INV_OBJECT) << "closed sessions fail at once";
}

// Each checker returns 0 at both of its bounds and 1 just beyond either one, including the float,
// the double and the unsigned 32-bit checker at its maximum.
TEST(RangeCheckers, TheBoundsAreInsideOneBeyondIsOutside) {
    EXPECT_EQ(RVTX_invalidViBooleanRange(0), 0);
    EXPECT_EQ(RVTX_invalidViBooleanRange(1), 0);
    EXPECT_EQ(RVTX_invalidViBooleanRange(2), 1);
    EXPECT_EQ(RVTX_invalidViInt16Range(-5, -5, 7) + RVTX_invalidViInt16Range(7, -5, 7), 0);
    EXPECT_EQ(RVTX_invalidViInt16Range(-6, -5, 7) + RVTX_invalidViInt16Range(8, -5, 7), 2);
    EXPECT_EQ(RVTX_invalidViInt32Range(1200, 1200, 115200) + RVTX_invalidViInt32Range(115200, 1200, 115200), 0);
    EXPECT_EQ(RVTX_invalidViInt32Range(1199, 1200, 115200) + RVTX_invalidViInt32Range(115201, 1200, 115200), 2);
    EXPECT_EQ(RVTX_invalidViUInt16Range(0, 0, 65535) + RVTX_invalidViUInt16Range(65535, 0, 65535), 0);
    EXPECT_EQ(RVTX_invalidViUInt16Range(9, 10, 20), 1);
    EXPECT_EQ(RVTX_invalidViUInt32Range(0xFFFFFFFF, 1, 0xFFFFFFFF), 0);
    EXPECT_EQ(RVTX_invalidViUInt32Range(0, 1, 0xFFFFFFFF), 1);
    EXPECT_EQ(RVTX_invalidViReal32Range(0.5f, 0.5f, 1.5f) + RVTX_invalidViReal32Range(1.5f, 0.5f, 1.5f), 0);
    EXPECT_EQ(RVTX_invalidViReal32Range(1.5001f, 0.5f, 1.5f), 1);
    EXPECT_EQ(RVTX_invalidViReal64Range(-1.0, -1.0, 1.0) + RVTX_invalidViReal64Range(1.0, -1.0, 1.0), 0);
    EXPECT_EQ(RVTX_invalidViReal64Range(-1.0000001, -1.0, 1.0), 1);
}

}  // namespace
