// The signalling preparation against a plain loop of its rule, bit for bit.
#include <bit>
#include <cmath>
#include <random>

#include "reference_fixture.h"
#include "shared/project_files.h"
#include "viewer/prepare/signal_preparation.h"
#include "viewer/prepare/signal_record.h"
#include "viewer/time/time_arithmetic.h"

namespace {

using viewer::SignalRecord;

// Every cycle one record; a record after a gap of n cycles gives n records,
// of the marker when n > 2, stamped at its own time plus trunc(0.2 k) s.
std::vector<SignalRecord> plainSignalling(const std::vector<kd::SignallingRecord>& recs) {
    std::vector<SignalRecord> out;
    float previousCount = 0;
    for (size_t r = 0; r < recs.size(); ++r) {
        const kd::CycleHeader& h = recs[r].header;
        float steps = 1.0f;
        if (r > 0) {
            steps = h.count - previousCount;
            if (steps < 0.0f) steps += 65536.0f;
            if (steps == 0.0f) continue;
        }
        const long n = std::lround(steps);
        for (long k = 1; k <= n; ++k) {
            SignalRecord s;
            s.date = h.date;
            s.time = n == 1 ? h.time : viewer::AddTime(h.time, static_cast<int32_t>(0.2f * static_cast<float>(k)));
            for (int p = 0; p < 3; ++p) s.Usign[p] = n > 2 ? std::bit_cast<float>(0x7FFFFFFFu) : recs[r].phase[p];
            out.push_back(s);
        }
        previousCount = h.count;
    }
    return out;
}

using ReferenceSignalling = reftest::ReferenceTest;

TEST_F(ReferenceSignalling, RandomEventCyclesGiveThePlainRecordsBitForBit) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // the cycles of a recording, each with signalling voltages of its own
        std::mt19937 gen(seed);
        std::uniform_real_distribution<float> volts(0.0f, 12.0f);
        std::vector<kd::SignallingRecord> recs;
        for (const kd::FrequencyRecord& f : kdtest::randomFrequencies({.seed = seed, .records = 3000})) {
            kd::SignallingRecord s;
            s.header = f.header;
            for (float& v : s.phase) v = volts(gen);
            s.phase[seed % 3] = f.frequency;  // the odd words of the frequencies
            recs.push_back(s);
        }
        kdtest::writeBytes(kd::numberedFile(base, 4, kd::kSignallingEventExt), kdtest::bytesOf(recs));
        input.rangeStart = input.rangeEnd = 4;
        kdtest::ScriptedProgress progress;
        const auto fast = viewer::PrepareSignalBuffer(input, progress);
        ASSERT_EQ(fast.status, viewer::PrepareStatus::Complete);
        reftest::expectSameWords(fast.recordList, plainSignalling(recs));
    }
}

}  // namespace
