#include "viewer/prepare/unbalance_preparation.h"

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>

#include "shared/byte_order.h"
#include "shared/working_files.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/preparation_skeleton.h"
#include "viewer/prepare/running_mean.h"
#include "viewer/prepare/symmetrical_components.h"
#include "viewer/prepare/unbalance_record.h"

namespace viewer {
namespace {

// The angle is read back from a float store before it is widened: GCC 12's
// tree SLP vectorizer at -O3 otherwise drops the rounding of the running
// mean to float just before (the pair of conversions double -> float ->
// double vanishes from the vectorised code), and phases 2 and 3 came out as
// the degrees of the unrounded mean, one float step off.
float degrees(float radians) {
    const volatile float stored = radians;
    return static_cast<float>(static_cast<double>(stored) * 360.0 / 2.0 / std::numbers::pi);
}

class UnbalanceMeans {
public:
    using Record = UnbalanceRecord;

    // The values are taken straight from the record's bytes. The frequency
    // follows from the cycle duration (ten periods per cycle); the components
    // come from the one helper for recorded phase order.
    void onRecord(std::span<const uint8_t> record) {
        const uint8_t* v = record.data() + kd::kCycleHeaderSize;
        auto value = [v](int n) { return kd::getF32(v + 4 * n); };
        for (int p = 0; p < 3; ++p) {
            x_.U[p] = value(kd::kVoltageRms + p);
            x_.I[p] = value(kd::kCurrentRms + p);
            x_.phiU[p] = value(kd::kVoltageAngle + p);
            x_.phiI[p] = value(kd::kCurrentAngle + p);
        }
        const float cycr = kd::getF32(record.data() + kCycleDurationOffset);
        x_.f = cycr != 0.0f ? 10.0f / cycr : value(kd::kLineFrequency);
        CalculateRecordedUnbalance(components_, x_.U, x_.phiU, angles_);
    }

    void beforeStep() {}

    void add(int c) {
        // At a resolution equal to the interval every value is a first one.
        if (c == 0)
            takeMeans(FirstMeanStep{});
        else
            takeMeans(RunningMeanStep(c));
        sums_[0] += components_.Upos;
        sums_[1] += components_.Uneg;
        sums_[2] += components_.Uzero;
        sums_[3] += components_.unbalance;
        sums_[4] += components_.U12;
        sums_[5] += components_.U13;
        sums_[6] += components_.U23;
    }

    void fill(UnbalanceRecord& out, int c) {
        out = mean_;
        for (int p = 0; p < 3; ++p) {
            out.phiU[p] = degrees(mean_.phiU[p]);
            out.phiI[p] = degrees(mean_.phiI[p]);
        }
        float* results[] = {&out.Upos, &out.Uneg, &out.Uzero, &out.unbalance, &out.U12, &out.U13, &out.U23};
        // A sum of one value divided by 1 is that value, bit for bit (a sum
        // is never a signalling NaN), so a step of one record divides nothing.
        if (c == 1)
            for (int i = 0; i < 7; ++i) *results[i] = static_cast<float>(sums_[i]);
        else
            for (int i = 0; i < 7; ++i) *results[i] = static_cast<float>(sums_[i] / c);
    }

    void reset() {
        mean_ = {};
        for (double& s : sums_) s = 0.0;
    }

private:
    template <class Step>
    void takeMeans(const Step& step) {
        auto take = [&](float& m, float x) { m = step(m, x); };
        for (int p = 0; p < 3; ++p) {
            take(mean_.U[p], x_.U[p]);
            take(mean_.I[p], x_.I[p]);
            take(mean_.phiU[p], x_.phiU[p]);
            take(mean_.phiI[p], x_.phiI[p]);
        }
        take(mean_.f, x_.f);
    }

    // Byte offset of the cycle duration (CYCR) in a record's header.
    static constexpr size_t kCycleDurationOffset = 12;

    UnbalanceRecord x_;           // this record's U, I, phiU, phiI (radians) and f
    UnbalanceRecord mean_;        // running means of U, I, phiU, phiI (radians), f
    UnbalanceRecord components_;  // this record's components
    AngleTermCache angles_;       // the trigonometry of the angles met last
    double sums_[7] = {};
};

static_assert(kd::workingFileKind(AnalysisUnbalance)->recordSize == kUnbalanceRecordSize);

const PreparationSpec kUnbalanceSpec{
    .workingFileSuffix = kd::workingFileSuffix(AnalysisUnbalance),
    .indicatorLabel = "Percent Complete",
    .cancelText = "Cancel",
    .preAllocate = false,
    .steps = kUnbalanceSteps,
    .elapsedOnlyForSingleStep = true,
    .gapTimesFromInterval = true,
};

}  // namespace

PrepareResult PrepareUnbalanceBuffer(const PrepareInput& input, Progress& progress) {
    UnbalanceMeans means;
    return runPreparation(input, kUnbalanceSpec, means, progress);
}

}  // namespace viewer
