// The harmonics preparation against a plain loop of its rule, bit for bit.
#include <cmath>

#include "reference_fixture.h"
#include "viewer/prepare/harmonic_preparation.h"
#include "viewer/prepare/harmonic_record.h"

namespace {

using viewer::HarmonicRecord;

// Source value of value word w (2 to 256): U and I, the THDs, f, harmonics.
int sourceOf(int w) {
    const int j = w - 2;
    if (j < 8) return j;
    if (j < 14) return 23 + (j - 8);
    if (j == 14) return 8;
    return 39 + (j - 15);
}

std::vector<HarmonicRecord> plainHarmonics(std::vector<kd::IntervalRecord> recs, float interval, float resolution) {
    const auto steps = reftest::walkSteps(reftest::headersOf(recs), {}, interval, resolution, 600);
    std::vector<HarmonicRecord> out;
    float mean[257] = {};
    int c = 0;
    for (const reftest::Step& s : steps) {
        float* v = recs[s.r].values.v;
        // a harmonic that is not a number enters as the mean so far
        for (int w = 17; w < 257; ++w)
            if (!std::isfinite(v[sourceOf(w)])) v[sourceOf(w)] = mean[w];
        for (int w = 2; w < 257; ++w) mean[w] = reftest::plainMean(mean[w], v[sourceOf(w)], c);
        ++c;
        if (!s.emits) continue;
        HarmonicRecord r;
        r.date = recs[s.r].header.date;
        r.time = s.time;
        std::memcpy(reinterpret_cast<char*>(&r) + 8, mean + 2, 255 * 4);
        if (s.n > 2) reftest::markAll(&r, sizeof r);
        out.push_back(r);
        for (float& m : mean) m = 0.0f;
        c = 0;
    }
    return out;
}

using ReferenceHarmonics = reftest::ReferenceTest;

TEST_F(ReferenceHarmonics, RandomRecordingsGiveThePlainMeansBitForBit) {
    expectPlainInEveryCase<HarmonicRecord>(viewer::PrepareHarmonicBuffer, plainHarmonics);
}

}  // namespace
