/*
 * PrepareIOBuffer turns per-cycle frequency records into 72-byte IORecord rows of eight analog and
 * eight digital inputs, stamped with their cycle's date and time. It picks cycles by a window of
 * interval-record indices over parts sized by recordsPerFile. Helper tests pin how takeInputs
 * splits DIST1 and DIST2 into digital inputs, and what readStepWords and readInputWords read from
 * an encoded record. The preparation tests check window selection across parts, gap rows, block
 * and file boundaries, the io.tmp working file, cancelling and missing or short files.
 */
#include "viewer/prepare/io_preparation.h"

#include <gtest/gtest.h>

#include <tuple>

#include "prep_fixture.h"
#include "shared/project_files.h"
#include "viewer/prepare/io_record.h"

namespace prep2test {
namespace {

using viewer::IORecord;

// dist1 and dist2 are the two header words; inputs lists the eight digital inputs expected, in
// order.
struct BitsCase {
    int32_t dist1, dist2;
    std::vector<float> inputs;
};

void PrintTo(const BitsCase& c, std::ostream* os) { *os << "DIST1 " << c.dist1 << " DIST2 " << c.dist2; }

class DigitalInputs : public ::testing::TestWithParam<BitsCase> {};

// Bits 0-3 of DIST1 give inputs 1-4 and bits 4-7 of DIST2 give inputs 5-8. DIST1 0x05 sets inputs
// 1 and 3, and DIST2 0x30 sets inputs 5 and 6. The case 0xF0 / 0x0F shows the other bits of each
// word are ignored.
TEST_P(DigitalInputs, FirstFourFromDist1LastFourFromTheUpperBitsOfDist2) {
    const BitsCase c = GetParam();
    kd::CycleHeader h;
    h.dist1 = c.dist1;
    h.dist2 = c.dist2;
    for (int i = 0; i < 8; ++i) h.aiva[i] = 0.5f * static_cast<float>(i);
    IORecord r;
    viewer::takeInputs(r, h);
    EXPECT_EQ(std::vector<float>(r.DInp, r.DInp + 8), c.inputs);
    // The analog inputs are the AIVA words copied across: AIVA8 is 0.5 × 7.
    EXPECT_EQ(r.AInp[7], 3.5f);
}

INSTANTIATE_TEST_SUITE_P(Bits, DigitalInputs,
                         ::testing::Values(BitsCase{0x05, 0x30, {1, 0, 1, 0, 1, 1, 0, 0}},
                                           BitsCase{0xF0, 0x0F, {0, 0, 0, 0, 0, 0, 0, 0}},
                                           BitsCase{0x0F, 0xF0, {1, 1, 1, 1, 1, 1, 1, 1}},
                                           BitsCase{-1, -1, {1, 1, 1, 1, 1, 1, 1, 1}}));

TEST(InputWords, AreTheWordsTheCodecWrites) {
    kd::FrequencyRecord f;
    f.header.date = 0x20240305;
    f.header.time = 0x12345600;
    f.header.count = 4321.0f;
    f.header.cycr = 0.2f;
    f.header.fsta = 30;
    f.header.fltr = 7;
    f.header.fstr = 598;
    f.header.dist1 = 0x5A;
    f.header.dist2 = -77;
    for (int i = 0; i < 8; ++i) f.header.aiva[i] = -1.5f * static_cast<float>(i + 1);
    std::vector<uint8_t> bytes(kd::kFrequencyRecordSize);
    kd::encode(f, bytes.data());
    kd::CycleHeader h;
    // Both readers work on the raw bytes encode produced and must return each word exactly as set,
    // including DIST2's negative value.
    viewer::readStepWords(bytes.data(), h);
    EXPECT_EQ(h.date, f.header.date);
    EXPECT_EQ(h.time, f.header.time);
    EXPECT_EQ(h.count, f.header.count);
    EXPECT_EQ(h.fsta, f.header.fsta);
    EXPECT_EQ(h.fstr, f.header.fstr);
    viewer::readInputWords(bytes.data(), h);
    EXPECT_EQ(h.dist1, f.header.dist1);
    EXPECT_EQ(h.dist2, f.header.dist2);
    EXPECT_EQ(std::vector<float>(h.aiva, h.aiva + 8), std::vector<float>(f.header.aiva, f.header.aiva + 8));
}

// Frequency record i of a part: one per cycle, AIVA1 = first + i, COUNT = i.
kd::FrequencyRecord cycle(int i, int first = 0, int32_t fsta = 2) {
    kd::FrequencyRecord f;
    // Five cycles per second from 36000, with FSTR counting down per second. DIST1's bit 0 follows
    // i, so even cycles have digital input 1 off.
    f.header = header(36000 + i / 5, static_cast<float>(i), fsta, 599 - (i / 5) % 600);
    f.header.aiva[0] = static_cast<float>(first + i);
    f.header.dist1 = i & 1;
    f.frequency = 50.0f;
    return f;
}

std::vector<kd::FrequencyRecord> cycles(int n, int first = 0) {
    std::vector<kd::FrequencyRecord> out;
    for (int i = 0; i < n; ++i) out.push_back(cycle(i, first));
    return out;
}

struct IOPreparation : PrepTest {
    IOPreparation() { input.analysisResolution = 0.2f; }
    void writeCycles(int k, const std::vector<kd::FrequencyRecord>& records) {
        writeBytes(kd::numberedFile(base, k, kd::kFrequencyExt), bytesOf(records));
    }
    std::vector<IORecord> run(int cancelAt = 0) {
        progress = ScriptedProgress(cancelAt);
        result = viewer::PrepareIOBuffer(input, progress);
        return itemsOf<IORecord>(result.recordList);
    }
    std::vector<float> firstInputs(const std::vector<IORecord>& out) {
        std::vector<float> v;
        for (const auto& r : out) v.push_back(r.AInp[0]);
        return v;
    }
    ScriptedProgress progress;
    viewer::PrepareResult result;
};

struct WindowCase {
    const char* name;
    float storageInterval;
    std::vector<int32_t> recordsPerFile;  // interval records per part
    int32_t rangeStart, rangeEnd;
    std::vector<float> expected;  // AIVA1 of the records prepared (part k's cycles start at 100 k)
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class IOWindow : public IOPreparation, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(IOWindow, CyclesOfTheFirstAndLastIntervalRecords) {
    const WindowCase& c = GetParam();
    input.storageInterval = c.storageInterval;
    input.recordsPerFile = c.recordsPerFile;
    input.rangeStart = c.rangeStart;
    input.rangeEnd = c.rangeEnd;
    // Both parts hold 20 cycles, and part k's AIVA1 runs from 100 k, so each expected value names
    // its part and cycle.
    for (int k = 0; k < 2; ++k) writeCycles(k, cycles(20, 100 * k));
    const auto out = run();
    EXPECT_EQ(firstInputs(out), c.expected);
    EXPECT_EQ(fileSize(base + "io.tmp"), static_cast<long long>(72 * out.size()));
}

// At 1-s storage an interval record spans five cycles, so window 1-2 takes cycles 5 to 10, from
// record 1's first cycle to record 2's. At 0.2 s records and cycles coincide, giving 3 to 6.
// Across parts with {3, 4}, record 2 starts at part 0's cycle 10 and reading runs to the end of
// that file, cycle 19. Then record 3, the first of part 1, adds its cycle 100.
INSTANTIATE_TEST_SUITE_P(
    Windows, IOWindow,
    ::testing::Values(WindowCase{"OneSecondStorage", 1.0f, {4, 4}, 1, 2, {5, 6, 7, 8, 9, 10}},
                      WindowCase{"CycleStorage", 0.2f, {20, 20}, 3, 6, {3, 4, 5, 6}},
                      WindowCase{"AcrossParts", 1.0f, {3, 4}, 2, 3, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 100}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(IOPreparation, RecordsCarryTheirCycleStampsAndProgressMovesOncePerFile) {
    input.storageInterval = 1.0f;
    input.recordsPerFile = {4, 4};
    input.rangeStart = 0;
    input.rangeEnd = 7;
    writeCycles(0, cycles(20));
    writeCycles(1, cycles(20, 100));
    const auto out = run();
    // Window 0-7 with four records per part takes all 20 cycles of part 0, then part 1's cycles 0
    // to 15, up to the first cycle of its record 3.
    ASSERT_EQ(out.size(), 36u);
    EXPECT_EQ(out[7].time, timeWord(36001));
    EXPECT_EQ(out[7].date, dateWord());
    EXPECT_EQ(out[7].DInp[0], 1.0f);
    EXPECT_EQ(out[8].DInp[0], 0.0f);
    // One report per part: 0 for the first of the two parts, 50 for the second.
    EXPECT_EQ(progress.percents, (std::vector<int>{0, 50}));
    EXPECT_EQ(progress.title, "Loading and formating the measured data");
    EXPECT_EQ(progress.label, "Percent Complete");
    EXPECT_EQ(progress.cancelText, "Cancel");
    // The working file holds the records as prepared.
    const auto bytes = readBytes(base + "io.tmp");
    ASSERT_EQ(bytes.size(), 36u * 72u);
    IORecord back;
    viewer::decode(bytes.data() + 7 * 72, back);
    EXPECT_EQ(back.AInp[0], 7.0f);
    EXPECT_EQ(back.time, out[7].time);
}

TEST_F(IOPreparation, AGapOfCyclesRepeatsTheInputsAndARepeatIsSkipped) {
    input.storageInterval = 0.2f;
    auto recs = cycles(3);
    recs.push_back(recs.back());   // the same cycle sent twice, FSTA 2
    auto after = cycle(5, 0, 30);  // three cycles after the last
    after.header.dist1 = 0x0F;
    recs.push_back(after);
    writeCycles(0, recs);
    input.recordsPerFile = {5};
    input.rangeStart = 0;
    input.rangeEnd = 4;
    const auto out = run();
    // Rows 0-2 are cycles 0-2, and the repeat of cycle 2 is dropped. The three cycles up to cycle
    // 5 give rows 3-5, all with cycle 5's inputs.
    ASSERT_EQ(out.size(), 6u);
    for (size_t k = 3; k < 6; ++k) {
        EXPECT_EQ(out[k].AInp[0], 5.0f) << "no marker, the inputs of the record after the gap";
        EXPECT_EQ(out[k].DInp[3], 1.0f);
        // k × 0.2 s is at most 0.6 s, which cuts to zero, so all three rows keep cycle 2's time.
        EXPECT_EQ(out[k].time, recs[2].header.time) << "k x 0.2 s cut to whole seconds";
    }
}

TEST_F(IOPreparation, CancelKeepsTheRecordsDoneAndLeavesNoWorkingFile) {
    input.storageInterval = 0.2f;
    writeCycles(0, cycles(10));
    input.recordsPerFile = {10};
    input.rangeStart = 0;
    input.rangeEnd = 9;
    const auto out = run(4);
    EXPECT_EQ(result.status, viewer::PrepareStatus::Cancelled);
    EXPECT_EQ(out.size(), 2u);
    EXPECT_EQ(messages(), std::vector<std::string>{"Cancel formating: The process is stopped"});
    EXPECT_EQ(fileSize(base + "io.tmp"), -1);
}

// Records are read in blocks of 1,560; a gap's rows stand after the record
// read before it, also where that record ended the block or the file before.
TEST_F(IOPreparation, AGapAtTheStartOfABlockOrAFileStandsAfterTheRecordBefore) {
    input.storageInterval = 0.2f;
    std::vector<kd::FrequencyRecord> first, second;
    // Part 0 holds cycles 0 to 1559, then 1609 to 1648, so a 50-cycle gap opens exactly at the
    // first record of the second 1560-record block. Part 1 starts with cycle 1668, 20 cycles after
    // part 0's last.
    for (int i = 0; i < 1600; ++i) first.push_back(cycle(i < 1560 ? i : i + 49, 0, 30));  // 50 cycles at 1560
    second.push_back(cycle(1648 + 20, 0, 30));                                            // 20 at the file's start
    second.push_back(cycle(1648 + 21, 0, 30));
    writeCycles(0, first);
    writeCycles(1, second);
    input.recordsPerFile = {1600, 2};
    input.rangeStart = 0;
    input.rangeEnd = 1601;
    const auto out = run();
    // The rows are 1560 cycles, then 50 gap rows for the jump to cycle 1609, the other 39 of part
    // 0, 20 gap rows for the jump to cycle 1668, and cycle 1669.
    ASSERT_EQ(out.size(), 1560u + 50u + 39u + 20u + 1u);
    for (const auto& [row, before, gap] : {std::tuple{1560, 1559, 50}, {1649, 1648, 20}}) {
        for (int k = 1; k <= gap; ++k) {
            const auto& r = out[static_cast<size_t>(row + k - 1)];
            // Row k's stamp is the second of the cycle before plus k / 5 whole seconds. Its inputs
            // are those of the cycle after the gap, before + gap.
            const kd::CycleHeader at = prep2test::header(36000 + before / 5 + k / 5, 0);
            EXPECT_EQ(r.date, at.date) << "row " << k << " of the gap after cycle " << before;
            EXPECT_EQ(r.time, at.time) << "row " << k << " of the gap after cycle " << before;
            EXPECT_EQ(r.AInp[0], static_cast<float>(before + gap));
        }
    }
}

TEST_F(IOPreparation, MissingOrShortFrequencyFilesGiveWhatIsWhole) {
    input.storageInterval = 0.2f;
    input.recordsPerFile = {10, 10};
    input.rangeStart = 0;
    input.rangeEnd = 19;
    // Part 0 is never written, and part 1 holds three whole cycles of the ten counted; the run
    // completes with those three.
    writeBytes(kd::numberedFile(base, 1, kd::kFrequencyExt), bytesOf(cycles(3, 100), 50));
    const auto out = run();
    EXPECT_EQ(result.status, viewer::PrepareStatus::Complete);
    EXPECT_EQ(firstInputs(out), (std::vector<float>{100, 101, 102}));
}

}  // namespace
}  // namespace prep2test
