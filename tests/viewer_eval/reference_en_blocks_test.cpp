// The ten-minute blocks of the EN 50160 preparation against a plain loop of
// their rule, bit for bit: random interval and frequency records with gaps,
// repeats, counter wraps and words that are not numbers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "shared/project_files.h"
#include "tests/support/byte_files.h"
#include "tests/support/plain_components.h"
#include "tests/support/random_recording.h"
#include "tests/support/same_words.h"
#include "tests/viewer_eval/eval_fixture.h"
#include "viewer/en50160/en_preparation.h"
#include "viewer/en50160/en_record.h"

namespace {

using viewer::ENRecord;
// Written for U and for unbalance when a block has no usable value.
constexpr uint32_t kMarker = 0x7FFFFFFF;

// Steps of a record after the one before, or -1 for a repeat to skip.
struct PlainCounter {
    bool scaled, limitedByState;
    float interval;
    bool first = true;
    float previousCount = 0;
    int32_t previousFstr = 0;

    // The first record counts as one step with no elapsed seconds. A repeat (no count change)
    // returns -1 and leaves the previous values as they were, so the next record is measured
    // against the last one kept.
    int steps(const kd::CycleHeader& h, int32_t& elapsed) {
        elapsed = 0;
        float steps = 1.0f;
        if (first) {
            first = false;
        } else {
            // fstr wraps at 600: previous 2 and now 598 gives -596 + 600 = 4 seconds.
            elapsed = previousFstr - h.fstr;
            if (elapsed < 0) elapsed += 600;
            steps = h.count - previousCount;
            // The counter wraps at 65536: previous 65535 and now 1 gives 2.
            if (steps < 0.0f) steps += 65536.0f;
            // Counts are in 0.2 s units, so at a 1 s interval a difference of 5 is one step.
            if (scaled && interval != 0.2f) steps = steps * 0.2f / interval;
            if (steps == 0.0f) {
                elapsed = 0;
                return -1;
            }
        }
        // A difference of 7 at 1 s gives 1.4, which rounds to 1 step.
        int n = static_cast<int>(std::lround(steps));
        // Unless fsta is 30, a gap counts as a single step.
        if (limitedByState && n > 1 && h.fsta != 30) n = 1;
        previousCount = h.count;
        previousFstr = h.fstr;
        return n;
    }
};

// First pass: quadratic means of U, Uthd and Uharm and the mean unbalance
// factor of every ten minutes; a value that is not a number is left out of
// its own mean only.
std::vector<ENRecord> plainBlocks(const std::vector<kd::IntervalRecord>& recs, float storageInterval) {
    std::vector<ENRecord> out;
    PlainCounter counter{.scaled = true, .limitedByState = true, .interval = storageInterval};
    // 126 slots: three U, three Uthd, then 40 harmonics for each of three phases.
    double squares[126] = {};
    int counts[126] = {};
    double unbalanceSum = 0;
    int unbalanceCount = 0;
    long long seconds = 0;
    for (const kd::IntervalRecord& rec : recs) {
        const float* v = rec.values.v;
        int32_t elapsed = 0;
        const int n = counter.steps(rec.header, elapsed);
        if (n < 0) continue;
        seconds += elapsed;
        float x[126];
        for (int p = 0; p < 3; ++p) {
            x[p] = v[p];
            x[3 + p] = v[23 + p];
        }
        for (int i = 0; i < 120; ++i) x[6 + i] = v[39 + i];
        const float unbalance = kdtest::plainComponents(v).unbalance;
        // A record standing for n steps enters the means n times.
        for (int k = 1; k <= n; ++k) {
            for (int i = 0; i < 126; ++i) {
                if (!std::isfinite(x[i])) continue;
                squares[i] += static_cast<double>(x[i]) * x[i];
                ++counts[i];
            }
            if (std::isfinite(unbalance)) {
                unbalanceSum += unbalance;
                ++unbalanceCount;
            }
            // Seconds are added once per record, not per step. A block closes when they reach 600,
            // or on every step at a 600 s interval.
            if (seconds < 600 && storageInterval != 600.0f) continue;
            ENRecord r;
            // The quadratic mean is sqrt(sum of squares / count). With no finite value it gives
            // `none`: the marker for U, 0 for Uthd and harmonics.
            auto mean = [&](int i, float none) {
                return counts[i] > 0 ? static_cast<float>(std::sqrt(squares[i] / counts[i])) : none;
            };
            for (int p = 0; p < 3; ++p) {
                r.U[p] = mean(p, std::bit_cast<float>(kMarker));
                r.Uthd[p] = mean(3 + p, 0.0f);
                for (int h = 0; h < 40; ++h) r.Uharm[p][h] = mean(6 + 40 * p + h, 0.0f);
                // Plt, date and time come from the record that closes the block.
                r.Plt[p] = std::isfinite(v[29 + p]) ? v[29 + p] : 0.0f;
            }
            r.unbalance =
                unbalanceCount > 0 ? static_cast<float>(unbalanceSum / unbalanceCount) : std::bit_cast<float>(kMarker);
            r.date = rec.header.date;
            r.time = rec.header.time;
            out.push_back(r);
            for (double& s : squares) s = 0;
            for (int& c : counts) c = 0;
            unbalanceSum = 0;
            unbalanceCount = 0;
            seconds = 0;
        }
    }
    return out;
}

// Second pass: ten-second means of the frequency, a cycle after a gap
// counting every missed cycle; the n-th group of sixty fills the n-th block,
// and the list ends with the last block filled.
void plainFrequencies(const std::vector<kd::FrequencyRecord>& recs, std::vector<ENRecord>& blocks) {
    // One frequency record per cycle, so each count difference is a number of cycles; every missed
    // cycle repeats this record's frequency in the mean.
    PlainCounter counter{.scaled = false, .limitedByState = false, .interval = 0.2f};
    float means[60] = {};
    double sum = 0;
    int slot = 0, slotSteps = 0;
    float slotSeconds = 0;
    size_t filled = 0;
    for (const kd::FrequencyRecord& rec : recs) {
        int32_t elapsed = 0;
        const int n = counter.steps(rec.header, elapsed);
        if (n < 0) continue;
        slotSeconds += static_cast<float>(elapsed);
        for (int k = 1; k <= n; ++k) {
            ++slotSteps;
            sum += rec.frequency;
            // 9.9 rather than 10 lets a slot close once ten seconds have elapsed in whole-second
            // steps.
            if (slotSeconds < 9.9f) continue;
            means[slot++] = static_cast<float>(sum / slotSteps);
            sum = 0;
            slotSteps = 0;
            slotSeconds = 0.0f;
            if (slot < 60) continue;
            slot = 0;
            // Groups of sixty beyond the last block are dropped.
            if (filled < blocks.size()) {
                // Every row of the block's freq gets the same sixty means.
                for (auto& row : blocks[filled].freq) std::memcpy(row, means, sizeof means);
                ++filled;
            }
        }
    }
    // Blocks that got no full group of frequencies are cut from the end.
    blocks.resize(filled);
}

using ReferenceENBlocks = evaltest::EvalTest;

TEST_F(ReferenceENBlocks, RandomRecordingsGiveThePlainBlocksBitForBit) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        constexpr int kFirstPart = 1100;
        // 2000 interval records at 1 s and 10000 cycle records, five per interval record.
        const auto recs = kdtest::randomIntervals({.seed = seed, .records = 2000, .storageInterval = 1.0f});
        const auto freqs = kdtest::randomFrequencies({.seed = seed, .records = 10000});
        kdtest::writeBytes(kd::numberedFile(base, 0, kd::kIntervalExt),
                           kdtest::bytesOf(std::vector(recs.begin(), recs.begin() + kFirstPart)));
        kdtest::writeBytes(kd::numberedFile(base, 1, kd::kIntervalExt),
                           kdtest::bytesOf(std::vector(recs.begin() + kFirstPart, recs.end())));
        // five cycle records per interval record of each part
        kdtest::writeBytes(kd::numberedFile(base, 0, kd::kFrequencyExt),
                           kdtest::bytesOf(std::vector(freqs.begin(), freqs.begin() + 5 * kFirstPart)));
        kdtest::writeBytes(kd::numberedFile(base, 1, kd::kFrequencyExt),
                           kdtest::bytesOf(std::vector(freqs.begin() + 5 * kFirstPart, freqs.end())));
        viewer::PrepareInput input;
        input.projectPath = header;
        input.recordsPerFile = {kFirstPart, static_cast<int32_t>(recs.size()) - kFirstPart};
        input.storageInterval = 1.0f;
        input.flickerInterval = 600;
        input.analysisResolution = 600;
        input.rangeStart = 37;
        input.rangeEnd = static_cast<int32_t>(recs.size()) - 50;

        evaltest::ScriptedProgress progress;
        const auto fast = viewer::PrepareENBuffer(input, progress);
        ASSERT_EQ(fast.status, viewer::ENPrepareStatus::Complete);

        auto plain = plainBlocks({recs.begin() + input.rangeStart, recs.begin() + input.rangeEnd + 1}, 1.0f);
        // the window's cycles: from 5 x 37 in the first part to 5 x its last record in the second
        const int64_t lastInSecond = input.rangeEnd - kFirstPart;
        plainFrequencies({freqs.begin() + 5 * input.rangeStart, freqs.begin() + 5 * kFirstPart + 5 * lastInSecond + 1},
                         plain);
        const auto items = lst::ListItemsAs<ENRecord>(fast.recordList);
        ASSERT_EQ(items.size(), plain.size()) << "blocks";
        int shown = 0;
        // At most eight differing words are reported in all, so one bad block cannot flood the
        // output.
        for (size_t i = 0; i < plain.size() && shown < 8; ++i) {
            uint32_t a[viewer::kENRecordSize / 4], b[viewer::kENRecordSize / 4];
            std::memcpy(a, &items[i], sizeof a);
            std::memcpy(b, &plain[i], sizeof b);
            for (size_t w = 0; w < std::size(a) && shown < 8; ++w)
                if (!kdtest::sameWord(a[w], b[w], w < 2)) {
                    ++shown;
                    ADD_FAILURE() << "block " << i << " word " << w << ": prepared 0x" << std::hex << a[w] << " ("
                                  << std::bit_cast<float>(a[w]) << "), plain 0x" << b[w] << " ("
                                  << std::bit_cast<float>(b[w]) << ")";
                }
        }
    }
}

}  // namespace
