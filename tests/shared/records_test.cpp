/*
 * Checks the fixed-size binary records: decoding a hand-built 1472-byte cycle record field by
 * field and encoding it back to the same bytes, cutting it into the smaller file records, refusing
 * short input, the waveform event file layout, the distance between wrapping counters and the
 * instrument's output list command. The cycle record laid out here is an 80-byte header of twenty
 * 32-bit words, 279 float values from byte 80, nine signalling bins from 1196 and sixty half-wave
 * r.m.s. values from 1232. Each derived record checked here begins with the same 80 header bytes.
 */
#include "shared/records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Writes v little-endian; vector::at throws on an offset past the end instead of writing out of
// bounds.
void put(Bytes& b, size_t off, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b.at(off + i) = static_cast<uint8_t>(v >> (8 * i));
}
// Little-endian read, the counterpart of put, also bounds-checked through at.
uint32_t at(const Bytes& b, size_t off) {
    return uint32_t(b.at(off)) | uint32_t(b.at(off + 1)) << 8 | uint32_t(b.at(off + 2)) << 16 |
           uint32_t(b.at(off + 3)) << 24;
}
// Copies the raw IEEE bits of a float byte by byte, so no pointer cast is needed.
uint32_t bitsOf(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// A cycle record laid out by hand: every word tagged so a misplaced field shows.
Bytes handMadeCycle() {
    // 80 header bytes + 279 × 4 value bytes = 1196, + 9 × 4 bin bytes = 1232, + 60 × 4 half-wave
    // bytes = 1472.
    Bytes b(1472, 0);
    put(b, 0, 0x20040305);                                                        // DATE
    put(b, 4, 0x23595900);                                                        // TIME
    put(b, 8, bitsOf(1234.0f));                                                   // COUNT
    put(b, 12, bitsOf(0.2f));                                                     // CYCR
    put(b, 16, 2);                                                                // FSTA
    put(b, 20, 600);                                                              // FLTR
    put(b, 24, 300);                                                              // FSTR
    put(b, 28, 0x25);                                                             // DIST1
    put(b, 32, 0x7);                                                              // DIST2
    for (int i = 0; i < 8; ++i) put(b, 36 + 4 * i, bitsOf(float(i + 1) * 0.5f));  // AIVA
    put(b, 68, 0xDEADBEEF);                                                       // DIFQ1
    put(b, 72, 0x01020304);                                                       // DIFQ2
    put(b, 76, 4711);                                                             // SCTC
    // Value v holds v + 0.25, so value 8 is 8.25 and value 278 is 278.25.
    for (int v = 0; v < 279; ++v) put(b, 80 + 4 * v, bitsOf(float(v) + 0.25f));
    // Signalling bins: phase 1 (3,4,0) -> 5; phase 2 (1,2,2) -> 3; phase 3 (0,0,0) -> 0.
    const float bins[9] = {3, 4, 0, 1, 2, 2, 0, 0, 0};
    for (int i = 0; i < 9; ++i) put(b, 1196 + 4 * i, bitsOf(bins[i]));
    // Half-wave value i holds 200 + i, so the last, at byte 1468, is 259.
    for (int i = 0; i < 60; ++i) put(b, 1232 + 4 * i, bitsOf(200.0f + float(i)));
    return b;
}

TEST(Records, SizesAndValueNumbers) {
    // 1472 bytes is 368 words: 20 header words, 279 values, 9 bins and 60 half-wave values.
    EXPECT_EQ(kd::kInstrumentCycleRecordSize, 1472u);
    EXPECT_EQ(kd::kIntervalRecordSize, 1196u);
    // Harmonic values run phase by phase, 40 orders each: voltage phase 3 order 40 is 39 + 2 × 40
    // + 39 = 158, and the current harmonics follow from 159 up to 278, the last of the 279 values.
    EXPECT_EQ(kd::harmonicIndex(kd::kVoltageHarmonics, 1, 1), 39);
    EXPECT_EQ(kd::harmonicIndex(kd::kVoltageHarmonics, 3, 40), 158);
    EXPECT_EQ(kd::harmonicIndex(kd::kCurrentHarmonics, 1, 1), 159);
    EXPECT_EQ(kd::harmonicIndex(kd::kCurrentHarmonics, 3, 40), 278);
    // These points mark the aggregation bands checked here: index 0 quadratic, 29 to 32 last
    // value, 33 to 38 linear and 39, the first voltage harmonic, quadratic again.
    EXPECT_EQ(kd::aggregationOf(0), kd::Aggregation::Quadratic);
    EXPECT_EQ(kd::aggregationOf(29), kd::Aggregation::Last);
    EXPECT_EQ(kd::aggregationOf(32), kd::Aggregation::Last);
    EXPECT_EQ(kd::aggregationOf(33), kd::Aggregation::Linear);
    EXPECT_EQ(kd::aggregationOf(38), kd::Aggregation::Linear);
    EXPECT_EQ(kd::aggregationOf(39), kd::Aggregation::Quadratic);
}

TEST(Records, DecodesHandMadeCycleRecord) {
    const Bytes b = handMadeCycle();
    kd::InstrumentCycleRecord c;
    ASSERT_TRUE(kd::decode(b, c));
    EXPECT_EQ(c.header.date, 0x20040305);
    EXPECT_EQ(c.header.time, 0x23595900);
    EXPECT_EQ(c.header.count, 1234.0f);
    EXPECT_EQ(c.header.fsta, 2);
    EXPECT_EQ(c.header.fltr, 600);
    EXPECT_EQ(c.header.fstr, 300);
    EXPECT_EQ(c.header.dist1, 0x25);
    EXPECT_EQ(c.header.dist2, 7);
    EXPECT_EQ(c.header.aiva[7], 4.0f);
    // Compared as uint32_t so that the check does not depend on whether difq is signed.
    EXPECT_EQ(static_cast<uint32_t>(c.header.difq[0]), 0xDEADBEEFu);
    EXPECT_EQ(c.header.sctc, 4711);
    EXPECT_EQ(c.values.v[kd::kFreq1], 8.25f);
    EXPECT_EQ(c.values.v[278], 278.25f);
    EXPECT_EQ(c.signalling.bins[1], 4.0f);
    EXPECT_EQ(c.halfWaves.rms[59], 259.0f);
    // Encoding gives back the very same bytes.
    EXPECT_EQ(kd::toBytes(c), b);
}

TEST(Records, CutsCycleIntoFileRecords) {
    const Bytes b = handMadeCycle();
    kd::InstrumentCycleRecord c;
    ASSERT_TRUE(kd::decode(b, c));

    const Bytes rms = kd::toBytes(kd::toIntervalRecord(c));
    ASSERT_EQ(rms.size(), 1196u);
    // The interval record is a plain prefix of the cycle record: header and all 279 values.
    EXPECT_TRUE(std::equal(rms.begin(), rms.end(), b.begin()));  // the first 1196 bytes as sent

    const Bytes half = kd::toBytes(kd::toHalfWaveRecord(c));
    // Header plus the 60 half-wave values taken from cycle byte 1232: 80 + 240 = 320.
    ASSERT_EQ(half.size(), 320u);
    EXPECT_TRUE(std::equal(half.begin(), half.begin() + 80, b.begin()));
    EXPECT_TRUE(std::equal(half.begin() + 80, half.end(), b.begin() + 1232));
    EXPECT_EQ(at(half, 80), bitsOf(200.0f));
    EXPECT_EQ(at(half, 316), bitsOf(259.0f));

    const Bytes freq = kd::toBytes(kd::toFrequencyRecord(c));
    // Header plus one value, 84 bytes; value 8 sits at cycle byte 80 + 8 × 4 = 112.
    ASSERT_EQ(freq.size(), 84u);
    EXPECT_TRUE(std::equal(freq.begin(), freq.begin() + 80, b.begin()));
    EXPECT_EQ(at(freq, 80), bitsOf(8.25f));  // value 8 at cycle byte 112
    EXPECT_EQ(at(freq, 80), at(b, 112));

    const Bytes sig = kd::toBytes(kd::toSignallingRecord(c));
    // Header plus one float per phase, 92 bytes; the expected 5, 3 and 0 equal the square root of
    // each phase's sum of squared bins, e.g. √(9 + 16 + 0) = 5.
    ASSERT_EQ(sig.size(), 92u);
    EXPECT_TRUE(std::equal(sig.begin(), sig.begin() + 80, b.begin()));
    EXPECT_EQ(at(sig, 80), bitsOf(5.0f));
    EXPECT_EQ(at(sig, 84), bitsOf(3.0f));
    EXPECT_EQ(at(sig, 88), bitsOf(0.0f));
}

TEST(Records, ShortInputIsRefusedAndLeavesRecordAlone) {
    const Bytes b = handMadeCycle();
    kd::InstrumentCycleRecord c;
    // A marker: a refused decode must not touch the record.
    c.header.date = 42;
    EXPECT_FALSE(kd::decode(std::span<const uint8_t>(b.data(), 1471), c));
    EXPECT_EQ(c.header.date, 42);
    kd::IntervalRecord r;
    EXPECT_FALSE(kd::decode(std::span<const uint8_t>(b.data(), 1195), r));
    // Each type needs exactly its own length, one byte more than each refused length here; the
    // interval record takes 1196.
    EXPECT_TRUE(kd::decode(std::span<const uint8_t>(b.data(), 1196), r));
    kd::CycleHeader h;
    EXPECT_FALSE(kd::decode(std::span<const uint8_t>(b.data(), 79), h));
    kd::FrequencyRecord f;
    EXPECT_FALSE(kd::decode(std::span<const uint8_t>(b.data(), 83), f));
    kd::SignallingRecord s;
    EXPECT_FALSE(kd::decode(std::span<const uint8_t>(b.data(), 91), s));
    kd::HalfWaveRecord hw;
    EXPECT_FALSE(kd::decode(std::span<const uint8_t>(b.data(), 319), hw));
}

TEST(Records, WaveformEventFileLayout) {
    // Six channels, samples -100..99: 6 x 200 floats after the 32-byte head.
    Bytes b(32 + 6 * 200 * 4, 0);
    put(b, 0, 0x20040305);
    put(b, 4, 0x12000000);
    put(b, 8, 77);
    put(b, 12, uint32_t(-5));
    put(b, 16, 6);
    put(b, 20, uint32_t(-100));
    put(b, 24, 99);
    put(b, 28, bitsOf(10240.0f));
    put(b, 32, bitsOf(1.5f));             // channel 1 (voltage phase 1), first sample
    put(b, 32 + 4 * 200, bitsOf(2.5f));   // channel 2, first sample
    put(b, b.size() - 4, bitsOf(-7.0f));  // channel 6, last sample

    kd::WaveformEventFile f;
    ASSERT_TRUE(kd::decode(b, f));
    EXPECT_EQ(f.header.eventNumber, -5);
    EXPECT_EQ(f.header.firstSample, -100);
    EXPECT_EQ(f.header.samplingFrequency, 10240.0f);
    // With 200 samples per channel, channel 2's first sample is at index 200.
    ASSERT_EQ(f.samples.size(), 1200u);
    EXPECT_EQ(f.samples[0], 1.5f);
    EXPECT_EQ(f.samples[200], 2.5f);
    EXPECT_EQ(f.samples[1199], -7.0f);
    EXPECT_EQ(kd::encode(f), b);

    // One byte short, channel count 0, or last before first are refused.
    kd::WaveformEventFile g;
    EXPECT_FALSE(kd::decode(std::span<const uint8_t>(b.data(), b.size() - 1), g));
    Bytes bad = b;
    put(bad, 16, 0);
    EXPECT_FALSE(kd::decode(bad, g));
    bad = b;
    // A last index of −101 before a first of −100 gives (−101) − (−100) + 1 = 0 samples per
    // channel.
    put(bad, 24, uint32_t(-101));
    EXPECT_FALSE(kd::decode(bad, g));
    bad = b;
    put(bad, 16, 0x7FFFFFFF);  // a huge announced count never allocates or reads past the end
    EXPECT_FALSE(kd::decode(bad, g));
    // g was only ever given refused input, so its sample list is still empty.
    EXPECT_TRUE(g.samples.empty());
}

TEST(Records, CountDistanceWraps) {
    EXPECT_EQ(kd::countDistance(10.0f, 11.0f), 1.0f);
    EXPECT_EQ(kd::countDistance(10.0f, 10.0f), 0.0f);
    // The counter wraps at 65536, so from 65535 to 1 is 65536 − 65535 + 1 = 2.
    EXPECT_EQ(kd::countDistance(65535.0f, 1.0f), 2.0f);
}

TEST(Records, OutputListDefines368Words) {
    const std::string cmd = kd::outputListCommand();
    ASSERT_FALSE(cmd.empty());
    EXPECT_EQ(cmd.back(), '\n');
    EXPECT_EQ(cmd.rfind("ACTN;DATE?;TIME?;COUNT?;", 0), 0u);
    // Count the words: one per query, a range (a:b) gives b - a + 1.
    int words = 0;
    size_t pos = 0;
    // Skips the five characters of "ACTN;" and counts the remaining queries.
    const std::string list = cmd.substr(5);  // after "ACTN;"
    // The loop ends because the command's last character is the '\n' checked above: the final
    // query's end lands on it and pos becomes the size.
    while (pos < list.size()) {
        size_t end = list.find_first_of(";\n", pos);
        const std::string q = list.substr(pos, end - pos);
        const size_t open = q.find('(');
        if (open == std::string::npos) {
            ++words;
        } else {
            int a = 0, z = 0;
            // A range such as "(1:3)" counts 3 − 1 + 1 = 3 words.
            ASSERT_EQ(std::sscanf(q.c_str() + open, "(%d:%d)", &a, &z), 2) << q;
            words += z - a + 1;
        }
        pos = end + 1;
    }
    // 368 words match the 1472-byte cycle record at 4 bytes per word.
    EXPECT_EQ(words, 368);
}

}  // namespace
