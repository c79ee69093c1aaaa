// The inputs preparation against a plain loop of its rule, bit for bit.
#include "reference_fixture.h"
#include "shared/project_files.h"
#include "viewer/prepare/io_preparation.h"
#include "viewer/prepare/io_record.h"

namespace {

using viewer::IORecord;

// Expected input records: the walk at a fixed 0.2 s cycle interval with repeats skipped whatever
// the status, giving one record per emitting step copied from its cycle header, with no averaging.
std::vector<IORecord> plainInputs(const std::vector<kd::FrequencyRecord>& recs, float resolution) {
    const reftest::WalkRules rules{.repeatsSkippedWhateverStatus = true};
    std::vector<IORecord> out;
    for (const reftest::Step& s : reftest::walkSteps(reftest::headersOf(recs), rules, 0.2f, resolution, 600)) {
        if (!s.emits) continue;
        const kd::CycleHeader& h = recs[s.r].header;
        IORecord r;
        r.date = h.date;
        r.time = s.time;
        for (int i = 0; i < 8; ++i) r.AInp[i] = h.aiva[i];
        for (int i = 0; i < 4; ++i) {
            // Digital inputs 1 to 4 are bits 0 to 3 of dist1 and inputs 5 to 8 are bits 4 to 7 of
            // dist2; dist1 = 5 gives 1, 0, 1, 0 for the first four.
            r.DInp[i] = (h.dist1 >> i) % 2 == 1 ? 1.0f : 0.0f;
            r.DInp[4 + i] = (h.dist2 >> (4 + i)) % 2 == 1 ? 1.0f : 0.0f;
        }
        // A record repeated over a gap is emitted unchanged for each emitting step, with no
        // marker.
        out.push_back(r);
    }
    return out;
}

using ReferenceInputs = reftest::ReferenceTest;

TEST_F(ReferenceInputs, RandomCyclesGiveThePlainInputRecordsBitForBit) {
    // At a storage interval of 0.2 s interval record r stands at cycle record r.
    for (const unsigned seed : {1u, 2u, 3u}) {
        for (const float resolution : {0.2f, 1.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", resolution " << resolution << " s");
            // The 3000 random cycle records are split at 1700 into frequency files 0 and 1, and
            // recordsPerFile gives the preparation those two counts.
            const auto recs = kdtest::randomFrequencies({.seed = seed, .records = 3000});
            const auto middle = recs.begin() + 1700;
            kdtest::writeBytes(kd::numberedFile(base, 0, kd::kFrequencyExt),
                               kdtest::bytesOf(std::vector(recs.begin(), middle)));
            kdtest::writeBytes(kd::numberedFile(base, 1, kd::kFrequencyExt),
                               kdtest::bytesOf(std::vector(middle, recs.end())));
            input.recordsPerFile = {1700, static_cast<int32_t>(recs.size()) - 1700};
            input.storageInterval = 0.2f;
            input.analysisResolution = resolution;
            input.rangeStart = 41;
            // The range runs from record 41 to 2970 inclusive, so the window built below holds
            // 2930 records.
            input.rangeEnd = static_cast<int32_t>(recs.size()) - 30;
            kdtest::ScriptedProgress progress;
            const auto fast = viewer::PrepareIOBuffer(input, progress);
            ASSERT_EQ(fast.status, viewer::PrepareStatus::Complete);
            const std::vector window(recs.begin() + input.rangeStart, recs.begin() + input.rangeEnd + 1);
            // The prepared list must match the plain records word for word in every seed and
            // resolution.
            reftest::expectSameWords(fast.recordList, plainInputs(window, resolution));
        }
    }
}

}  // namespace
