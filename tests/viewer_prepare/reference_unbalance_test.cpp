// The unbalance preparation against a plain loop of its rule, bit for bit.
#include <cmath>
#include <numbers>

#include "reference_fixture.h"
#include "tests/support/plain_components.h"
#include "viewer/prepare/unbalance_preparation.h"
#include "viewer/prepare/unbalance_record.h"

namespace {

using viewer::UnbalanceRecord;
constexpr double kPi = std::numbers::pi;

// Converts in double, multiplying by 360, then halving, then dividing by pi, and rounds to float
// once at the end; the order of operations is part of what the prepared figures must match.
float degrees(float radians) { return static_cast<float>(static_cast<double>(radians) * 360.0 / 2.0 / kPi); }

// Takes the records by value because it overwrites value 8 of each.
std::vector<UnbalanceRecord> plainUnbalance(std::vector<kd::IntervalRecord> recs, float interval, float resolution) {
    for (auto& r : recs)
        if (r.header.cycr != 0.0f) r.values.v[8] = 10.0f / r.header.cycr;
    const reftest::WalkRules rules{
        .repeatsSkippedWhateverStatus = true, .elapsedOnlyForSingleStep = true, .gapTimesFromInterval = true};
    const auto steps = reftest::walkSteps(reftest::headersOf(recs), rules, interval, resolution, 600);
    std::vector<UnbalanceRecord> out;
    // U, I, phiU, phiI (radians), f as in the record's words 2 to 13 and 18
    float mean[13] = {};
    // Indices into values.v for mean[0] to mean[12]: three voltages, three currents, three voltage
    // angles, three current angles, then f.
    const int sources[13] = {0, 1, 2, 4, 5, 6, 33, 34, 35, 36, 37, 38, 8};
    double sums[7] = {};
    int c = 0;
    for (const reftest::Step& s : steps) {
        const float* v = recs[s.r].values.v;
        // mean[i] is updated with the count c from before this step's increment.
        for (int i = 0; i < 13; ++i) mean[i] = reftest::plainMean(mean[i], v[sources[i]], c);
        const kdtest::PlainComponents comp = kdtest::plainComponents(v);
        const float results[7] = {comp.Upos, comp.Uneg, comp.Uzero, comp.unbalance, comp.U12, comp.U13, comp.U23};
        for (int i = 0; i < 7; ++i) sums[i] += results[i];
        // Steps that do not emit only accumulate into mean and sums.
        ++c;
        if (!s.emits) continue;
        UnbalanceRecord r;
        r.date = recs[s.r].header.date;
        r.time = s.time;
        for (int p = 0; p < 3; ++p) {
            r.U[p] = mean[p];
            r.I[p] = mean[3 + p];
            r.phiU[p] = degrees(mean[6 + p]);
            r.phiI[p] = degrees(mean[9 + p]);
        }
        r.f = mean[12];
        r.Upos = static_cast<float>(sums[0] / c);
        r.Uneg = static_cast<float>(sums[1] / c);
        r.Uzero = static_cast<float>(sums[2] / c);
        r.unbalance = static_cast<float>(sums[3] / c);
        r.U12 = static_cast<float>(sums[4] / c);
        r.U13 = static_cast<float>(sums[5] / c);
        r.U23 = static_cast<float>(sums[6] / c);
        // A step whose n exceeds 2 has the whole record marked, over its full size.
        if (s.n > 2) reftest::markAll(&r, sizeof r);
        out.push_back(r);
        // Means, sums and the count are reset after each emitted record, so the next output step
        // starts from nothing.
        for (float& m : mean) m = 0.0f;
        for (double& x : sums) x = 0.0;
        c = 0;
    }
    return out;
}

using ReferenceUnbalance = reftest::ReferenceTest;

TEST_F(ReferenceUnbalance, RandomRecordingsGiveThePlainMeansAndComponentsBitForBit) {
    expectPlainInEveryCase<UnbalanceRecord>(viewer::PrepareUnbalanceBuffer, plainUnbalance);
}

}  // namespace
