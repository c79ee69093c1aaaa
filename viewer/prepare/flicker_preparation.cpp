#include "viewer/prepare/flicker_preparation.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "shared/byte_order.h"
#include "shared/working_files.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/flicker_record.h"
#include "viewer/prepare/preparation_skeleton.h"
#include "viewer/prepare/running_mean.h"

namespace viewer {
namespace {

// Source value numbers of the averaged groups, in the order of their fields.
constexpr int kMeanSources[] = {kd::kVoltageRms,    kd::kCurrentRms,    kd::kActivePower,
                                kd::kReactivePower, kd::kApparentPower, kd::kPowerFactor};

class FlickerMeans {
public:
    using Record = FlickerRecord;

    // The values are taken straight from the record's bytes.
    void onRecord(std::span<const uint8_t> record) {
        const uint8_t* v = record.data() + kd::kCycleHeaderSize;
        auto value = [v](int n) { return kd::getF32(v + 4 * n); };
        for (size_t g = 0; g < 6; ++g)
            for (int p = 0; p < 3; ++p) x_[3 * g + p] = value(kMeanSources[g] + p);
        for (int p = 0; p < 3; ++p) xPst_[p] = value(kd::kFlicker + p);
    }

    void beforeStep() {}

    void add(int c) {
        // The first change of a run is taken against the first input record.
        if (!started_) {
            started_ = true;
            for (size_t g = 0; g < 6; ++g)
                for (int p = 0; p < 3; ++p) groupOf(previous_, g)[p] = x_[3 * g + p];
        }
        // At a resolution equal to the interval every value is a first one.
        if (c == 0)
            takeMeans(FirstMeanStep{});
        else
            takeMeans(RunningMeanStep(c));
        for (int p = 0; p < 3; ++p) pst_[p] = xPst_[p];
    }

    void fill(FlickerRecord& out, int) {
        for (size_t g = 0; g < 6; ++g)
            for (int p = 0; p < 3; ++p) groupOf(out, g)[p] = mean_[3 * g + p];
        for (int p = 0; p < 3; ++p) {
            out.dU[p] = out.U[p] - previous_.U[p];
            out.dI[p] = out.I[p] - previous_.I[p];
            out.dP[p] = out.P[p] - previous_.P[p];
            out.dQ[p] = out.Q[p] - previous_.Q[p];
            out.dS[p] = out.S[p] - previous_.S[p];
            out.Pst[p] = pst_[p];
        }
    }

    // The changes of the next record refer to this one, gap records included.
    void emitted(const FlickerRecord& out) { previous_ = out; }

    void reset() {
        for (float& m : mean_) m = 0.0f;
    }

private:
    template <class Step>
    void takeMeans(const Step& step) {
        for (size_t i = 0; i < kMeanWords; ++i) mean_[i] = step(mean_[i], x_[i]);
    }

    static float* groupOf(FlickerRecord& r, size_t g) {
        float* groups[] = {r.U, r.I, r.P, r.Q, r.S, r.PF};
        return groups[g];
    }

    bool started_ = false;
    FlickerRecord previous_;
    // Group g, phase p at 3 g + p: one flat run, so that the steps go in vectors.
    static constexpr size_t kMeanWords = 18;
    float x_[kMeanWords] = {};  // this record's values of the averaged groups
    float xPst_[3] = {};        // and its Pst
    float mean_[kMeanWords] = {};
    float pst_[3] = {};
};

static_assert(kd::workingFileKind(AnalysisFlicker)->recordSize == kFlickerRecordSize);

const PreparationSpec kFlickerSpec{
    .workingFileSuffix = kd::workingFileSuffix(AnalysisFlicker),
    .indicatorLabel = "Percent Complete",
    .cancelText = "Cancel",
    .preAllocate = false,
    .steps = kFlickerSteps,
    .elapsedOnlyForSingleStep = false,
    .gapTimesFromInterval = false,
};

}  // namespace

PrepareResult PrepareFlickerBuffer(const PrepareInput& input, Progress& progress) {
    FlickerMeans means;
    return runPreparation(input, kFlickerSpec, means, progress);
}

}  // namespace viewer
