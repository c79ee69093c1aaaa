#include "viewer/prepare/harmonic_preparation.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "shared/working_files.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/prepare/preparation_skeleton.h"
#include "viewer/prepare/running_mean.h"

namespace viewer {
namespace {

// Runs of source values (MeasuredValues numbers) in the order of the record's
// value words: U and I, the THDs, f, the voltage and current harmonics.
struct Run {
    int source, count;
};
constexpr Run kRuns[] = {
    {kd::kVoltageRms, 8}, {kd::kVoltageThd, 6}, {kd::kLineFrequency, 1}, {kd::kVoltageHarmonics, 240}};
constexpr size_t kHarmonicsWord = 15;  // first harmonic among the value words

class HarmonicMeans {
public:
    using Record = HarmonicRecord;

    void onRead(kd::IntervalRecord&) {}

    // A missing harmonic value enters as the current mean of its field, so it
    // leaves the mean unchanged (and is 0.0 at the first input of a step).
    void beforeStep(kd::IntervalRecord& rec) {
        static constexpr float kZeros[240] = {};
        float* src = rec.values.v + kd::kVoltageHarmonics;
        const float* mean = fresh_ ? kZeros : mean_ + kHarmonicsWord;
        // isMissing on the bits, as a select: the loop then runs on whole vectors.
        for (size_t i = 0; i < 240; ++i) {
            const uint32_t x = std::bit_cast<uint32_t>(src[i]);
            const uint32_t m = std::bit_cast<uint32_t>(mean[i]);
            src[i] = std::bit_cast<float>(isMissingBits(x) ? m : x);
        }
    }

    void add(const kd::IntervalRecord& rec, int c) {
        if (c == 0) {
            // The first step of an output step: the means are 0 (reset), and
            // 0 * 0 / 1 + x / 1 in double precision is x + 0 (with -0 made +0).
            float* m = mean_;
            for (const Run& run : kRuns) {
                const float* x = rec.values.v + run.source;
                for (int i = 0; i < run.count; ++i) m[i] = x[i] + 0.0f;
                m += run.count;
            }
            fresh_ = false;
            return;
        }
        const RunningMeanStep step(c);
        float* m = mean_;
        for (const Run& run : kRuns) {
            const float* x = rec.values.v + run.source;
            for (int i = 0; i < run.count; ++i) m[i] = step(m[i], x[i]);
            m += run.count;
        }
    }

    void fill(HarmonicRecord& out, int) {
        std::memcpy(reinterpret_cast<unsigned char*>(&out) + 8, mean_, sizeof mean_);
    }

    // The first step's add() sets every mean, so the means are not cleared
    // here; until then they count as 0.
    void reset() { fresh_ = true; }

private:
    float mean_[kHarmonicValueWords] = {};
    bool fresh_ = true;  // no step taken since the reset: every mean is 0
};

static_assert(kd::workingFileKind(AnalysisHarmonics)->recordSize == kHarmonicRecordSize);

const PreparationSpec kHarmonicSpec{
    .workingFileSuffix = kd::workingFileSuffix(AnalysisHarmonics),
    .indicatorLabel = "Percent formated",
    .cancelText = "",
    .preAllocate = true,
    .steps = kHarmonicSteps,
    .elapsedOnlyForSingleStep = false,
    .gapTimesFromInterval = false,
};

}  // namespace

PrepareResult PrepareHarmonicBuffer(const PrepareInput& input, Progress& progress) {
    HarmonicMeans means;
    return runPreparation(input, kHarmonicSpec, means, progress);
}

}  // namespace viewer
