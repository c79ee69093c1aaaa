#include "viewer/prepare/harmonic_preparation.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "shared/byte_order.h"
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

class HarmonicMeans {
public:
    using Record = HarmonicRecord;

    // The values are taken straight from the record's bytes at its first
    // step, and from the values so taken at its further steps (a gap).
    void onRecord(std::span<const uint8_t> record) {
        values_ = record.data() + kd::kCycleHeaderSize;
        taken_ = false;
    }

    void beforeStep() {}

    void add(int c) {
        if (c == 0) {
            // The first step of an output step: the means are 0 (reset), and
            // 0 * 0 / 1 + x / 1 in double precision is x + 0 (with -0 made +0).
            take([](float, float x) { return x + 0.0f; });
            fresh_ = false;
        } else {
            const RunningMeanStep step(c);
            take(step);
        }
        taken_ = true;
    }

    void fill(HarmonicRecord& out, int) {
        std::memcpy(reinterpret_cast<unsigned char*>(&out) + 8, mean_, 4 * kHarmonicValueWords);
    }

    // The first step's add() sets every mean, so the means are not cleared
    // here; until then they count as 0.
    void reset() { fresh_ = true; }

private:
    // One input step of every value word through mean(m, x).
    template <class Mean>
    void take(Mean mean) {
        size_t w = 0;
        for (const Run& run : kRuns) {
            const bool harmonics = run.source == kd::kVoltageHarmonics;
            if (taken_)
                takeRun(x_ + w, w, static_cast<size_t>(run.count), harmonics, mean);
            else
                takeRun(FileWords{values_ + 4 * run.source}, w, static_cast<size_t>(run.count), harmonics, mean);
            w += static_cast<size_t>(run.count);
        }
    }

    // The value words of a record in the file's byte order.
    struct FileWords {
        const uint8_t* bytes;
        float operator[](size_t i) const {
            if constexpr (std::endian::native == std::endian::little) {
                float x;
                std::memcpy(&x, bytes + 4 * i, 4);
                return x;
            } else {
                return kd::getF32(bytes + 4 * i);
            }
        }
    };

    // A missing harmonic value enters as the current mean of its field, so it
    // leaves the mean unchanged (and is 0.0 at the first input of a step);
    // the value so taken stays for the record's further steps. The test is
    // on the bits, as a select, so that the loop runs on whole vectors.
    template <class Words, class Mean>
    void takeRun(Words x, size_t w, size_t count, bool harmonics, Mean mean) {
        const uint32_t patch = harmonics ? ~0u : 0u;
        const uint32_t known = fresh_ ? 0u : ~0u;
        for (size_t i = 0; i < count; ++i) {
            const uint32_t bits = std::bit_cast<uint32_t>(x[i]);
            const uint32_t missing = (0u - static_cast<uint32_t>(isMissingBits(bits))) & patch;
            const uint32_t m = std::bit_cast<uint32_t>(mean_[w + i]);
            const float v = std::bit_cast<float>((bits & ~missing) | (m & known & missing));
            x_[w + i] = v;
            mean_[w + i] = mean(mean_[w + i], v);
        }
    }

    float x_[kHarmonicValueWords] = {};     // the values taken from the record
    float mean_[kHarmonicValueWords] = {};  // the running means
    const uint8_t* values_ = nullptr;       // the record's value words
    bool taken_ = false;                    // the record's first step is taken
    bool fresh_ = true;                     // no step taken since the reset: every mean is 0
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
