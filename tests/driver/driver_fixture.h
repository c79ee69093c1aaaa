#pragma once
// A driver session on scripted peers, in virtual time, with popups answered
// and recorded by a scripted host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/rvtx.h"
#include "platform/clock/clock.h"
#include "platform/ui/popup.h"
#include "platform/ui/scripted_host.h"
#include "tests/platform_visa/scripted_transport.h"
#include "tests/support/temp_folder.h"

namespace kdtest {

// Answers like the analyzer: completion "1" for any line ending "*OPC?".
inline std::string opcAnswer(const std::string& line) {
    const std::string opc = "*OPC?";
    if (line.size() >= opc.size() && line.compare(line.size() - opc.size(), opc.size(), opc) == 0) return "1\n";
    return "";
}

struct DriverTest : ::testing::Test {
    TempFolder folder;
    clk::VirtualClock clock;
    clk::ScopedClock scoped{clock};
    ui::ScriptedHost popups;
    ui::ScopedHost scopedHost{popups};
    ScopedPeer serial{"ASRL3::INSTR"};
    ScopedPeer gpib{"GPIB::14"};
    std::vector<visa::ViSession> managers;

    void SetUp() override {
        serial->answer = opcAnswer;
        gpib->answer = opcAnswer;
        rvtx::commandLanguage = 0;
    }
    void TearDown() override {
        for (auto rm : managers) visa::viClose(rm);
    }

    // A bare session, without the driver's set-up, on a manager of its own
    // (closing the session through the driver closes its manager too).
    visa::ViSession open(const std::string& name) {
        visa::ViSession rm = visa::VI_NULL;
        EXPECT_EQ(visa::viOpenDefaultRM(&rm), visa::VI_SUCCESS);
        managers.push_back(rm);
        visa::ViSession vi = visa::VI_NULL;
        EXPECT_EQ(visa::viOpen(rm, name, visa::VI_NO_LOCK, 0, &vi), visa::VI_SUCCESS) << name;
        return vi;
    }
    ScriptedPeer& peerOf(bool onGpib) { return onGpib ? *gpib : *serial; }
    visa::ViSession openOn(bool onGpib) { return open(onGpib ? "GPIB::14" : "ASRL3::INSTR"); }
};

}  // namespace kdtest
