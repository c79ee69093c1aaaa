#pragma once
// The preparations against plain loops of their rules: a project of random
// records, the step walk of the shared preparation loop written one record at
// a time, and a comparison of every word.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/list/list.h"
#include "shared/records.h"
#include "tests/support/preparation_test.h"
#include "tests/support/random_recording.h"
#include "tests/support/same_words.h"

namespace reftest {

// The cases every preparation is checked over: seeds and the storage
// interval with the output resolution.
struct ReferenceCase {
    unsigned seed;
    float storageInterval, resolution;
};
inline constexpr ReferenceCase kReferenceCases[] = {
    {1, 1.0f, 1.0f}, {2, 1.0f, 3.0f}, {3, 1.0f, 10.0f}, {4, 0.2f, 0.2f}, {5, 0.2f, 1.0f}, {6, 1.0f, 2.0f},
};

// A project of two part files of random records; window() writes them and
// sets the input to a window that starts and ends inside the parts.
struct ReferenceTest : kdtest::PreparationTest {
    std::vector<kd::IntervalRecord> window(const ReferenceCase& c);
    // An r.m.s. event file longer than the ten minutes a single event reads;
    // the input prepares it at 0.2 s. Gives the records it is to read.
    std::vector<kd::IntervalRecord> singleEvent();

    // Every reference case through the preparation and through the plain
    // loop plain(window records, storage interval, resolution).
    template <class Record, class Plain>
    void expectPlainInEveryCase(viewer::PrepareResult (*prepare)(const viewer::PrepareInput&, viewer::Progress&),
                                Plain plain);
};

// The step walk every periodic preparation shares, for one record after the
// other. Rules of the kinds that skip repeats whatever the state.
struct WalkRules {
    bool repeatsSkippedWhateverStatus = false;
    bool elapsedOnlyForSingleStep = false;
    bool gapTimesFromInterval = false;
};

// One input step: record r of the window, step k of its n, and whether the
// output step completes with it (then time is the record's stamp).
struct Step {
    size_t r;
    int k, n;
    bool emits;
    int32_t time;
};

std::vector<Step> walkSteps(const std::vector<kd::CycleHeader>& headers, const WalkRules& rules, float interval,
                            float resolution, int32_t flickerInterval);

template <class R>
std::vector<kd::CycleHeader> headersOf(const std::vector<R>& recs) {
    std::vector<kd::CycleHeader> out;
    for (const R& r : recs) out.push_back(r.header);
    return out;
}

// The plain running mean of the rule: m x c / (c + 1) + x / (c + 1) in double.
inline float plainMean(float m, float x, int c) {
    const double dm = m, dx = x, dc = c;
    return static_cast<float>(dm * dc / (dc + 1.0) + dx / (dc + 1.0));
}

inline void markAll(void* record, size_t bytes) {
    const uint32_t marker = 0x7FFFFFFF;
    auto* b = static_cast<unsigned char*>(record);
    for (size_t off = 8; off + 4 <= bytes; off += 4) std::memcpy(b + off, &marker, 4);
}

// Every word of the prepared list against the plain records, bit for bit
// (kdtest::sameWord);
// the first differences are printed with the record, the word and both values.
template <class Record>
void expectSameWords(const lst::ListType& list, const std::vector<Record>& plain) {
    const auto fast = lst::ListItemsAs<Record>(list);
    ASSERT_EQ(fast.size(), plain.size()) << "records prepared";
    int shown = 0;
    for (size_t i = 0; i < plain.size() && shown < 8; ++i) {
        uint32_t a[sizeof(Record) / 4], b[sizeof(Record) / 4];
        std::memcpy(a, &fast[i], sizeof(Record));
        std::memcpy(b, &plain[i], sizeof(Record));
        const bool gap = kdtest::allMarked(b, std::size(b));
        for (size_t w = 0; w < sizeof(Record) / 4; ++w) {
            if (kdtest::sameWord(a[w], b[w], gap || w < 2)) continue;
            ADD_FAILURE() << "record " << i << " word " << w << ": prepared 0x" << std::hex << a[w] << " ("
                          << std::bit_cast<float>(a[w]) << "), plain 0x" << b[w] << " (" << std::bit_cast<float>(b[w])
                          << ")";
            if (++shown == 8) break;
        }
    }
}

template <class Record, class Plain>
void ReferenceTest::expectPlainInEveryCase(viewer::PrepareResult (*prepare)(const viewer::PrepareInput&,
                                                                            viewer::Progress&),
                                           Plain plain) {
    for (const auto& c : kReferenceCases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", storage " << c.storageInterval << " s, resolution "
                                        << c.resolution << " s");
        const auto recs = window(c);
        kdtest::ScriptedProgress progress;
        const auto fast = prepare(input, progress);
        ASSERT_EQ(fast.status, viewer::PrepareStatus::Complete);
        expectSameWords<Record>(fast.recordList, plain(recs, c.storageInterval, c.resolution));
    }
    SCOPED_TRACE("single event");
    const auto recs = singleEvent();
    kdtest::ScriptedProgress progress;
    const auto fast = prepare(input, progress);
    ASSERT_EQ(fast.status, viewer::PrepareStatus::Complete);
    expectSameWords<Record>(fast.recordList, plain(recs, 0.2f, 0.2f));
}

}  // namespace reftest
