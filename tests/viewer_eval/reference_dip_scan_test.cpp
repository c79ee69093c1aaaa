// The dip and swell scan against a plain loop of its rule, half-wave by
// half-wave, over random half-wave records with events of every length,
// values at the start and hold levels and words that are not numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "platform/fileio/fileio.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "tests/support/byte_files.h"
#include "tests/support/same_words.h"
#include "tests/viewer_eval/eval_fixture.h"
#include "viewer/dips/dip_detection.h"
#include "viewer/dips/dip_swell_file.h"

namespace {

using viewer::Triplet;

// The swell level mirrors the dip level about Un: 2 x 230 - 207 = 253 V.
constexpr float kUn = 230.0f, kDipLevel = 207.0f;

// One event as the plain loop finds it. Duration starts at 10 and grows by 10 for each further
// half-wave beyond the hold level. History holds 100 triplets ending with the one that starts the
// event.
struct PlainEvent {
    int32_t date, time, halfWaveNumber;
    float duration;
    std::vector<Triplet> history, after;  // after: from the first event triplet to the one back in the band
};

// Half-wave records of a supply near Un with dips and swells of 1 to 12
// half-waves in any phase, values near the levels and odd words.
std::vector<kd::HalfWaveRecord> randomHalfWaves(unsigned seed, int records) {
    std::mt19937 gen(seed);
    // Draws 0 to 999 and divides as integers, so it returns a whole percent from 0 to 99.
    auto percent = [&] { return std::uniform_int_distribution<int>(0, 999)(gen) / 10; };
    auto around = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(gen); };
    const uint32_t odd[] = {0x7FFFFFFF, 0x7FC00000, 0xFF800000, 0x7F800000};
    std::vector<kd::HalfWaveRecord> out(static_cast<size_t>(records));
    // left[p] counts the half-waves still to come in phase p's event; kind[p] is 0 for a dip and 1
    // for a swell.
    int left[3] = {}, kind[3] = {};
    for (int r = 0; r < records; ++r) {
        kd::HalfWaveRecord& h = out[static_cast<size_t>(r)];
        // Five records per second from second 36000 on; for example r = 7 gives second 36001.
        const int s = 36000 + r / 5;
        h.header.date = kd::makeDateWord(2024, 3, 5);
        h.header.time = kd::makeTimeWord(s / 3600, s / 60 % 60, s % 60);
        for (int j = 0; j < 20; ++j)
            for (int p = 0; p < 3; ++p) {
                // With no event running in this phase, one starts on 2 % of half-waves.
                if (left[p] == 0 && percent() < 2) {
                    left[p] = std::uniform_int_distribution<int>(1, 12)(gen);
                    kind[p] = percent() < 50 ? 0 : 1;
                }
                // 215 to 245 V lies between the dip hold (209.07) and the swell hold (250.47), so
                // ordinary values neither start nor hold an event.
                float v = around(215.0f, 245.0f);
                if (left[p] > 0) {
                    --left[p];
                    // Dip values of 150 to 210 V straddle both 207 and its hold level, and swell
                    // values of 250 to 262 V straddle 253 and its hold, so events end and restart
                    // near the edges.
                    v = kind[p] == 0 ? around(150.0f, 210.0f) : around(250.0f, 262.0f);
                }
                // On 1 % of values the word is replaced by one of the odd words, chosen by a
                // second draw.
                if (percent() < 1) v = std::bit_cast<float>(odd[static_cast<size_t>(percent()) % std::size(odd)]);
                h.halfWaves.rms[20 * p + j] = v;
            }
    }
    return out;
}

struct PlainScan {
    std::vector<PlainEvent> dips, swells;
};

// The records arrive by value so that full-period averaging can rewrite them without touching the
// caller's copy.
PlainScan plainScan(std::vector<kd::HalfWaveRecord> recs, bool fullPeriod) {
    if (fullPeriod) {
        // each value paired with the one before it, the first with itself
        for (int p = 0; p < 3; ++p) {
            // `before` carries across records within a phase; seeding it with the first value
            // makes the first result sqrt((a^2 + a^2) / 2) = |a|.
            float before = recs[0].halfWaves.rms[20 * p];
            for (auto& r : recs)
                for (int j = 0; j < 20; ++j) {
                    const float a = r.halfWaves.rms[20 * p + j];
                    r.halfWaves.rms[20 * p + j] = std::sqrt((a * a + before * before) / 2.0f);
                    before = a;
                }
        }
    }
    const float swellLevel = 2.0f * kUn - kDipLevel;
    // Hold levels give hysteresis: 1.01 x 207 = 209.07 V and 0.99 x 253 = 250.47 V.
    const double dipHold = 1.01 * static_cast<double>(kDipLevel), swellHold = 0.99 * static_cast<double>(swellLevel);
    PlainScan scan;
    std::vector<Triplet> seen;
    std::optional<PlainEvent> dip, swell;
    int32_t previousTime = 0;
    int base = 0;
    for (size_t r = 0; r < recs.size(); ++r) {
        const kd::CycleHeader& h = recs[r].header;
        // The half-wave number counts within one time word: five records sharing a second get
        // bases 0, 20, 40, 60 and 80, and a new time word resets the base to 0.
        base = r == 0 || h.time != previousTime ? 0 : base + 20;
        previousTime = h.time;
        for (int j = 0; j < 20; ++j) {
            const float* v = recs[r].halfWaves.rms;
            const Triplet t{{v[j], v[20 + j], v[40 + j]}};
            seen.push_back(t);
            // Called after t is pushed, so k = 0 picks t itself. With fewer than 100 triplets
            // seen, the front is padded with the window's first triplet, since the scan is
            // expected to look nowhere before rangeStart.
            auto begin = [&] {
                PlainEvent e{h.date, h.time, base + j, 10.0f, {}, {t}};
                for (int k = 99; k >= 0; --k)
                    e.history.push_back(seen.size() > static_cast<size_t>(k) ? seen[seen.size() - 1 - k] : seen[0]);
                return e;
            };
            if (!swell) {
                // A comparison with a word that is not a number is false, so such a word never
                // starts or holds an event.
                if (t.u[0] > swellLevel || t.u[1] > swellLevel || t.u[2] > swellLevel) swell = begin();
            } else {
                // The first triplet back in the band is also appended before the event ends, so
                // `after` ends with it.
                swell->after.push_back(t);
                if (t.u[0] > swellHold || t.u[1] > swellHold || t.u[2] > swellHold) {
                    swell->duration += 10.0f;
                } else {
                    // A swell needs at least two half-waves (20) and a dip at least three (30).
                    // Events still open at the last record are never reported.
                    if (swell->duration >= 20.0f) scan.swells.push_back(*swell);
                    swell.reset();
                }
            }
            // Dips and swells are tracked independently, so both can run at once.
            if (!dip) {
                if (t.u[0] < kDipLevel || t.u[1] < kDipLevel || t.u[2] < kDipLevel) dip = begin();
            } else {
                dip->after.push_back(t);
                if (t.u[0] < dipHold || t.u[1] < dipHold || t.u[2] < dipHold) {
                    dip->duration += 10.0f;
                } else {
                    if (dip->duration >= 30.0f) scan.dips.push_back(*dip);
                    dip.reset();
                }
            }
        }
    }
    return scan;
}

bool sameBits(const std::vector<Triplet>& a, const std::vector<Triplet>& b) {
    // The lengths must match first. Then each phase is compared as a raw word through
    // kdtest::sameWord, since == would never match words that are not numbers.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Triplet& x, const Triplet& y) {
               for (int p = 0; p < 3; ++p)
                   if (!kdtest::sameWord(std::bit_cast<uint32_t>(x.u[p]), std::bit_cast<uint32_t>(y.u[p]), false))
                       return false;
               return true;
           });
}

void expectFiles(const std::string& base, bool isDip, const std::vector<PlainEvent>& plain) {
    for (size_t n = 0; n < plain.size(); ++n) {
        SCOPED_TRACE(testing::Message() << (isDip ? "dip " : "swell ") << n);
        viewer::DipSwellEvent e;
        ASSERT_TRUE(viewer::readDipSwellFile(viewer::DipSwellFileName(base, static_cast<int>(n), isDip), e));
        const PlainEvent& p = plain[n];
        EXPECT_EQ(e.head.date, p.date);
        EXPECT_EQ(e.head.time, p.time);
        EXPECT_EQ(e.head.halfWaveNumber, p.halfWaveNumber);
        EXPECT_EQ(std::bit_cast<uint32_t>(e.head.duration), std::bit_cast<uint32_t>(p.duration));
        EXPECT_EQ(e.head.referenceVoltage, kUn);
        EXPECT_TRUE(sameBits(e.history, p.history)) << "history";
        std::vector<Triplet> after = e.events;
        // The trailing triplet, when present, is what the plain loop keeps as the last entry of
        // `after`.
        if (e.trailing) after.push_back(*e.trailing);
        EXPECT_TRUE(sameBits(after, p.after)) << "event triplets: " << after.size() << " against " << p.after.size();
    }
    EXPECT_FALSE(fileio::FileExists(viewer::DipSwellFileName(base, static_cast<int>(plain.size()), isDip)));
}

using ReferenceDipScan = evaltest::EvalTest;

TEST_F(ReferenceDipScan, RandomHalfWavesGiveThePlainEventsBitForBit) {
    for (const unsigned seed : {1u, 2u, 3u})
        for (const int fullPeriod : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", full period " << fullPeriod);
            // Splitting at 900 makes the scan cross from part 0 into part 1.
            constexpr int kFirstPart = 900;
            const auto recs = randomHalfWaves(seed, 1600);
            kdtest::writeBytes(kd::numberedFile(base, 0, kd::kHalfWaveExt),
                               kdtest::bytesOf(std::vector(recs.begin(), recs.begin() + kFirstPart)));
            kdtest::writeBytes(kd::numberedFile(base, 1, kd::kHalfWaveExt),
                               kdtest::bytesOf(std::vector(recs.begin() + kFirstPart, recs.end())));
            // at a storage interval of 0.2 s interval record r stands at half-wave record r
            viewer::DipScanInput in;
            in.window.projectPath = header;
            in.window.recordsPerFile = {kFirstPart, static_cast<int32_t>(recs.size()) - kFirstPart};
            in.window.storageInterval = 0.2f;
            in.window.rangeStart = 23;
            // The window is inclusive: records 23 to 1583. Hence the + 1 when handing the same
            // records to plainScan.
            in.window.rangeEnd = static_cast<int32_t>(recs.size()) - 17;
            in.dipLevel = kDipLevel;
            in.referenceVoltage = kUn;
            in.dipThreshold = 90.0f;
            in.fullPeriod = fullPeriod;
            evaltest::ScriptedProgress progress;
            const auto fast = viewer::CalculateDips(in, progress);
            ASSERT_EQ(fast.status, viewer::DipScanStatus::Complete);
            const PlainScan plain = plainScan(
                {recs.begin() + in.window.rangeStart, recs.begin() + in.window.rangeEnd + 1}, fullPeriod == 1);
            // Counts are checked before files, so a count mismatch stops the case before
            // file-by-file noise.
            ASSERT_EQ(fast.dips, static_cast<int>(plain.dips.size()));
            ASSERT_EQ(fast.swells, static_cast<int>(plain.swells.size()));
            expectFiles(base, true, plain.dips);
            expectFiles(base, false, plain.swells);
        }
}

}  // namespace
