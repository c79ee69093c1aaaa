// The simulator registered for a resource name answers a real VISA session:
// text replies end on the termination character, the status byte shows MAV,
// a GPIB clear reaches it.
#include "platform/visa/visa.h"
#include "sim/inprocess_transport.h"
#include "sim_fixture.h"

namespace {

using simtest::SimTest;
using namespace visa;

class VisaSession : public SimTest {
protected:
    ViSession rm = 0, vi = 0;
    void SetUp() override {
        start("model = RVT340\n");
        sim::registerInProcess("GPIB::9", analyzer);
        ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
        ASSERT_GE(viOpen(rm, "GPIB::9", 0, 0, &vi), VI_SUCCESS);
        viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, 1);
    }
    void TearDown() override {
        viClose(vi);
        viClose(rm);
        visa::registerTransport("GPIB::9", nullptr);
    }
    std::string query(const std::string& line) {
        ViUInt32 n = 0;
        EXPECT_EQ(viWrite(vi, line.data(), static_cast<ViUInt32>(line.size()), &n), VI_SUCCESS);
        char buf[256];
        EXPECT_GE(viRead(vi, buf, sizeof buf, &n), VI_SUCCESS);
        return std::string(buf, n);
    }
};

TEST_F(VisaSession, QueryStatusByteAndClear) {
    EXPECT_EQ(query("*RST;*OPC?\n"), "1\n");
    EXPECT_EQ(query("*IDN?\n"), "VUK TEMBRA Rorereriri Systems GmbH,RVT340,0001234,2.10\n");
    ViUInt32 n = 0;
    ASSERT_EQ(viWrite(vi, "SYST:LANG SHORT;*OPC?\n", 22, &n), VI_SUCCESS);
    ViUInt16 stb = 0;
    ASSERT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb & 0x10, 0x10);
    ASSERT_EQ(viClear(vi), VI_SUCCESS);
    EXPECT_EQ(analyzer->language(), 0);
    ASSERT_EQ(viReadSTB(vi, &stb), VI_SUCCESS);
    EXPECT_EQ(stb & 0x10, 0);
}

TEST_F(VisaSession, VanishedAnalyzerFailsTheStatusPoll) {
    analyzer->vanish(5.0);
    ViUInt16 stb = 0;
    EXPECT_LT(viReadSTB(vi, &stb), VI_SUCCESS);
    clock.advance(5.0);
    EXPECT_EQ(query("*OPC?\n"), "1\n");
}

}  // namespace
