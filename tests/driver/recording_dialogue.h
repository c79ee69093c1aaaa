#pragma once
// The agent's dialogue with the analyzer through the driver, for tests against
// the simulator: the start of a recording, its cycles, and its stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/rvtx.h"
#include "shared/records.h"

namespace kdtest {

// Short language, packed format, "START", the output list, "CONT ON".
inline void startContinuousOutput(rvtx::ViSession vi) {
    ASSERT_EQ(rvtx::RVTX_changeLanguage(vi, 1), rvtx::kOpcAnswered);
    ASSERT_EQ(rvtx::RVTX_writeCmdwithOPCwait(vi, "FRMT PACKED;*OPC?\n"), rvtx::kOpcAnswered);
    ASSERT_GE(rvtx::RVTX_writeInstrData(vi, "START\n"), 0);
    ASSERT_GE(rvtx::RVTX_writeInstrData(vi, kd::outputListCommand()), 0);
    ASSERT_GE(rvtx::RVTX_writeInstrData(vi, "CONT ON\n"), 0);
}

// Reads cycles as the worker does; each must be a whole 1472-byte record.
inline std::vector<kd::CycleHeader> readCycles(rvtx::ViSession vi, int cycles, double secondsEach) {
    std::vector<kd::CycleHeader> headers;
    std::vector<char> buffer(kd::kInstrumentCycleRecordSize);
    for (int i = 0; i < cycles; ++i) {
        rvtx::ViUInt32 count = 0;
        rvtx::ViStatus st = rvtx::readBinaryReplyWithin(vi, static_cast<rvtx::ViUInt32>(buffer.size()), buffer.data(),
                                                        &count, secondsEach);
        EXPECT_GT(st, 0) << "cycle " << i;
        EXPECT_EQ(count, kd::kInstrumentCycleRecordSize) << "cycle " << i;
        if (st <= 0 || count != kd::kInstrumentCycleRecordSize) break;
        kd::CycleHeader h;
        EXPECT_TRUE(kd::decode({reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size()}, h));
        headers.push_back(h);
    }
    return headers;
}

inline void expectConsecutive(const std::vector<kd::CycleHeader>& headers, size_t expected) {
    ASSERT_EQ(headers.size(), expected);
    for (size_t i = 1; i < headers.size(); ++i)
        EXPECT_EQ(kd::countDistance(headers[i - 1].count, headers[i].count), 1.0f) << "cycle " << i;
    for (const auto& h : headers) EXPECT_EQ(h.fsta, 2);
}

// "CONT OFF", flush, "STOP", text format, SCPI, close with a clear.
inline void stopAndClose(rvtx::ViSession vi) {
    EXPECT_GE(rvtx::RVTX_writeInstrData(vi, "CONT OFF\n"), 0);
    rvtx::RVTX_setTimeout(vi, 1000);
    EXPECT_EQ(rvtx::RVTX_flushInstrData(vi), 0);
    EXPECT_GE(rvtx::RVTX_writeInstrData(vi, "STOP\n"), 0);
    EXPECT_GE(rvtx::RVTX_writeInstrData(vi, "FRMT ASCII;*OPC?\n"), 0);
    char answer = 0;
    rvtx::ViUInt32 count = 0;
    EXPECT_GT(rvtx::readBinaryReplyWithin(vi, 1, &answer, &count, 10.0), 0);
    EXPECT_EQ(answer, '1');
    EXPECT_EQ(rvtx::RVTX_changeLanguage(vi, 0), rvtx::kOpcAnswered);
    EXPECT_EQ(rvtx::RVTX_close(vi, 0), visa::VI_SUCCESS);
}

}  // namespace kdtest
