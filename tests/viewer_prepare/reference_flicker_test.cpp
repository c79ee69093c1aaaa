// The flicker preparation against a plain loop of its rule, bit for bit.
#include "reference_fixture.h"
#include "viewer/prepare/flicker_preparation.h"
#include "viewer/prepare/flicker_record.h"

namespace {

using viewer::FlickerRecord;

// Builds the expected flicker records from the shared walk with repeats skipped whatever the
// status: running means of U, I, P, Q, S and PF per phase, their changes against the previous
// emitted record, and the last Pst seen.
std::vector<FlickerRecord> plainFlicker(const std::vector<kd::IntervalRecord>& recs, float interval, float resolution) {
    const reftest::WalkRules rules{.repeatsSkippedWhateverStatus = true};
    const auto steps = reftest::walkSteps(reftest::headersOf(recs), rules, interval, resolution, 600);
    std::vector<FlickerRecord> out;
    // U, I, P, Q, S, PF of phases 1 to 3
    const int sources[6] = {0, 4, 11, 14, 17, 20};
    float mean[6][3] = {};
    float previous[6][3] = {};
    float pst[3] = {};
    int c = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const reftest::Step& s = steps[i];
        const float* v = recs[s.r].values.v;
        if (i == 0)
            for (int g = 0; g < 6; ++g)
                for (int p = 0; p < 3; ++p) previous[g][p] = v[sources[g] + p];
        for (int g = 0; g < 6; ++g)
            for (int p = 0; p < 3; ++p) mean[g][p] = reftest::plainMean(mean[g][p], v[sources[g] + p], c);
        // Pst is not averaged: the values 29 to 31 of the last step stand.
        for (int p = 0; p < 3; ++p) pst[p] = v[29 + p];
        ++c;
        if (!s.emits) continue;
        FlickerRecord r;
        r.date = recs[s.r].header.date;
        r.time = s.time;
        for (int p = 0; p < 3; ++p) {
            r.U[p] = mean[0][p];
            r.I[p] = mean[1][p];
            r.P[p] = mean[2][p];
            r.Q[p] = mean[3][p];
            r.S[p] = mean[4][p];
            r.PF[p] = mean[5][p];
            r.dU[p] = mean[0][p] - previous[0][p];
            r.dI[p] = mean[1][p] - previous[1][p];
            r.dP[p] = mean[2][p] - previous[2][p];
            r.dQ[p] = mean[3][p] - previous[3][p];
            r.dS[p] = mean[4][p] - previous[4][p];
            r.Pst[p] = pst[p];
        }
        // On a gap of more than two steps every word after date and time becomes the marker.
        if (s.n > 2) reftest::markAll(&r, sizeof r);
        out.push_back(r);
        // the next changes refer to this record as emitted, markers included
        const float* groups[6] = {r.U, r.I, r.P, r.Q, r.S, r.PF};
        for (int g = 0; g < 6; ++g)
            for (int p = 0; p < 3; ++p) previous[g][p] = groups[g][p];
        for (auto& g : mean)
            for (float& m : g) m = 0.0f;
        // Means and their count restart after each emitted record.
        c = 0;
    }
    return out;
}

using ReferenceFlicker = reftest::ReferenceTest;

TEST_F(ReferenceFlicker, RandomRecordingsGiveThePlainMeansAndChangesBitForBit) {
    expectPlainInEveryCase<FlickerRecord>(viewer::PrepareFlickerBuffer, plainFlicker);
}

}  // namespace
