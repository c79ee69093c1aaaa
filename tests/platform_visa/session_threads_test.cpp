/*
 * Tests one visa session shared between threads against a scripted peer. A close issued while
 * another thread waits in a long read must end that read with VI_ERROR_INV_OBJECT and bring the
 * peer's open count back to 0. Two threads writing lines on one session must never split a line.
 * Each test opens the default resource manager and then one instrument, and closes the manager
 * last.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/visa/visa.h"
#include "tests/platform_visa/scripted_transport.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace visa;

TEST(SessionThreads, ACloseFromAnotherThreadEndsARunningRead) {
    kdtest::TempFolder folder;
    kdtest::ScopedPeer peer("ASRL3::INSTR");
    ViSession rm = VI_NULL, vi = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
    ASSERT_EQ(viOpen(rm, "ASRL3::INSTR", VI_NO_LOCK, 0, &vi), VI_SUCCESS);
    // The timeout is set far beyond the test's run time, so a timeout cannot end the read and only
    // the close can.
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, 600000);
    // The reader thread writes this and the main thread reads it after join.
    std::atomic<ViStatus> result{0};
    std::thread reader([&] {
        char buffer[16];
        ViUInt32 n = 0;
        result = viRead(vi, buffer, sizeof buffer, &n);
    });
    // Whether the read has begun or not, it must end with the close.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
    reader.join();
    // The read must report the session as invalid, whether the close came before the read started
    // or while it was waiting.
    EXPECT_EQ(result.load(), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(peer->open, 0);
    viClose(rm);
}

TEST(SessionThreads, TwoThreadsOnOneSessionKeepEveryLineWhole) {
    kdtest::TempFolder folder;
    kdtest::ScopedPeer peer("GPIB::5");
    // The peer echoes every line it receives.
    peer->answer = [](const std::string& line) { return line + "\n"; };
    ViSession rm = VI_NULL, vi = VI_NULL;
    ASSERT_EQ(viOpenDefaultRM(&rm), VI_SUCCESS);
    ASSERT_EQ(viOpen(rm, "GPIB::5", VI_NO_LOCK, 0, &vi), VI_SUCCESS);
    // Each write sends 200 copies of one letter and a newline, so a torn or interleaved write
    // would show up as a line with both letters.
    auto talk = [&](char tag) {
        std::string line(200, tag);
        line += '\n';
        for (int i = 0; i < 200; ++i) {
            ViUInt32 n = 0;
            viWrite(vi, line.data(), static_cast<ViUInt32>(line.size()), &n);
        }
    };
    std::thread a(talk, 'a'), b(talk, 'b');
    a.join();
    b.join();
    auto lines = peer->writtenLines();
    // 2 threads times 200 writes gives 400 lines, and a split line would change this count.
    ASSERT_EQ(lines.size(), 400u);
    for (const auto& l : lines) EXPECT_TRUE(l == std::string(200, 'a') || l == std::string(200, 'b'));
    viClose(rm);
}

}  // namespace
