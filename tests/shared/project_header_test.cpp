/*
 * Checks the binary project header: its encoded length and field offsets, decoding of a hand-built
 * header and encoding the same content back, refusal of cut or inconsistent input, and the file
 * operations that create, patch and read it. The layout the tests rely on is four 32-bit counters
 * at offsets 0 to 12, a parameter block from 16 to 2711, a text count n at 2712 followed by n
 * length-prefixed labels, a sampling table, an r.m.s. table and one reserved byte.
 * makeProjectHeader builds the header in memory, encodeHeader and decodeHeader convert it, and
 * createProjectHeader, updateHeaderCounter and readProjectHeader work on files.
 */
#include "shared/project_header.h"

#include <gtest/gtest.h>

#include "byte_fixture.h"
#include "platform/fileio/fileio.h"
#include "shared/fixed_text.h"
#include "tests/support/temp_folder.h"

namespace {

using namespace kdtest;

// Sets three distinguishable non-zero fields so their offsets inside the parameter block can be
// checked; every other field keeps its default.
kd::MeasurementParameters someParameters() {
    kd::MeasurementParameters p;
    p.interfaceType = 2;
    kd::setText(p.projectBaseName, "grid");
    p.rmsSheetValue = 2.5;
    return p;
}

TEST(ProjectHeader, RecordingWithoutConditionsIs2725Bytes) {
    // With no labels and no tables only the fixed part remains: 2712 bytes up to n, then n, a and
    // b as three 4-byte zeros and the reserved byte, 2712 + 12 + 1 = 2725.
    const kd::ProjectHeader h = kd::makeProjectHeader(someParameters(), {}, {}, {}, {});
    const Bytes b = kd::encodeHeader(h);
    ASSERT_EQ(b.size(), 2725u);
    // makeProjectHeader leaves all four counters at zero.
    for (size_t off : {0u, 4u, 8u, 12u}) EXPECT_EQ(get32(b, off), 0u) << off;
    EXPECT_EQ(get32(b, 16), 2u);  // interfaceType at the block's start
    // The base name sits 1076 bytes into the parameter block, followed by a terminating zero after
    // its four characters.
    EXPECT_EQ(textAt(b, 16 + 1076, 5), std::string("grid") + '\0');
    // rmsSheetValue is stored as the raw bits of a double, 1756 bytes into the block.
    EXPECT_EQ(get64(b, 16 + 1756), doubleBits(2.5));
    EXPECT_EQ(get32(b, 2712), 0u);  // n
    EXPECT_EQ(get32(b, 2716), 0u);  // a
    EXPECT_EQ(get32(b, 2720), 0u);  // b
    EXPECT_EQ(b[2724], 0);          // reserved
}

// Two sampling-value conditions with 20-character labels, one r.m.s.-value
// condition with an 18-character label.
Bytes handMade2843() {
    // Each label is a 4-byte length followed by its characters with no terminator, so the texts
    // take 24 + 24 + 22 = 70 bytes and a lands at 2716 + 70 = 2786. Each table row is quantity,
    // direction and an 8-byte threshold, 16 bytes in all, so b is at 2790 + 2 × 16 = 2822, its
    // single row ends at 2842 and the reserved byte makes 2843.
    Bytes b(2843, 0);
    // The four counters get distinct values so that a swapped field shows in the decoded header.
    put32(b, 0, 1);
    put32(b, 4, 2);
    put32(b, 8, 3);
    put32(b, 12, 4);
    put32(b, 16, 1);    // interfaceType
    put32(b, 2712, 3);  // n
    put32(b, 2716, 20);
    putText(b, 2720, "Utrms1 > 253.0 V....");
    put32(b, 2740, 20);
    putText(b, 2744, "Itrms2 < 1.5 A......");
    put32(b, 2764, 18);
    putText(b, 2768, "f > 50.5 Hz.......");
    put32(b, 2786, 2);  // a
    put32(b, 2790, 0);  // quantity
    put32(b, 2794, 0);  // direction >
    put64(b, 2798, doubleBits(253.0));
    // Second sampling row: quantity 5, direction 1, threshold 1.5, matching the label "Itrms2 <
    // 1.5 A".
    put32(b, 2806, 5);
    put32(b, 2810, 1);
    put64(b, 2814, doubleBits(1.5));
    put32(b, 2822, 1);  // b
    put32(b, 2826, 8);
    put32(b, 2830, 0);
    put64(b, 2834, doubleBits(50.5));
    b[2842] = 0;
    return b;
}

TEST(ProjectHeader, HandMade2843ByteHeaderDecodesAndEncodesAlike) {
    const Bytes b = handMade2843();
    kd::ProjectHeader h;
    std::string error;
    // decodeHeader returns false and fills error on failure, so the error text goes into the
    // assertion message.
    ASSERT_TRUE(kd::decodeHeader(b, h, error)) << error;
    EXPECT_EQ(h.runningStatus, 1);
    EXPECT_EQ(h.lastPartIndex, 2);
    EXPECT_EQ(h.lastRmsEventIndex, 3);
    EXPECT_EQ(h.lastWaveformEventIndex, 4);
    EXPECT_EQ(h.parameters.interfaceType, 1);
    ASSERT_EQ(h.conditionTexts.size(), 3u);
    // Labels keep the order of the bytes: the sampling labels first, then the r.m.s. label.
    EXPECT_EQ(h.conditionTexts[1], "Itrms2 < 1.5 A......");
    EXPECT_EQ(h.conditionTexts[2], "f > 50.5 Hz.......");
    ASSERT_EQ(h.samplingConditions.size(), 2u);
    EXPECT_EQ(h.samplingConditions[1].quantity, 5);
    EXPECT_EQ(h.samplingConditions[1].direction, 1);
    EXPECT_EQ(h.samplingConditions[1].threshold, 1.5);
    ASSERT_EQ(h.rmsConditions.size(), 1u);
    EXPECT_EQ(h.rmsConditions[0].quantity, 8);
    EXPECT_EQ(h.rmsConditions[0].threshold, 50.5);

    // The creation path lays out the same bytes from the lists and tables.
    kd::ProjectHeader made =
        kd::makeProjectHeader(h.parameters, {"Utrms1 > 253.0 V....", "Itrms2 < 1.5 A......"}, {"f > 50.5 Hz......."},
                              {{0, 0, 253.0}, {5, 1, 1.5}}, {{8, 0, 50.5}});
    // makeProjectHeader takes the sampling and r.m.s. labels as separate lists and sets the
    // counters to zero, so the counters are copied in by hand before the bytes are compared.
    made.runningStatus = 1;
    made.lastPartIndex = 2;
    made.lastRmsEventIndex = 3;
    made.lastWaveformEventIndex = 4;
    EXPECT_EQ(kd::encodeHeader(made), b);
}

TEST(ProjectHeader, CorruptHeadersGiveAnErrorNotACrash) {
    const Bytes good = handMade2843();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Each case is either cut at a chosen offset or has a count or length patched to a value the
    // remaining bytes cannot hold: 2714 stops inside n, 2730 inside the first label, 2800 inside
    // the first sampling row and 2822 exactly where b begins.
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"cut inside the parameters", Bytes(good.begin(), good.begin() + 1000)});
    cases.push_back({"cut before n", Bytes(good.begin(), good.begin() + 2714)});
    cases.push_back({"cut inside a text", Bytes(good.begin(), good.begin() + 2730)});
    cases.push_back({"cut inside the tables", Bytes(good.begin(), good.begin() + 2800)});
    cases.push_back({"cut before b", Bytes(good.begin(), good.begin() + 2822)});
    Bytes b = good;
    // 0x7FFFFFFF labels would need at least 4 bytes each, far more than the 127 bytes that follow
    // n.
    put32(b, 2712, 0x7FFFFFFF);
    cases.push_back({"text count beyond the bytes", b});
    b = good;
    // The count must be refused whether it is read as −1 or as a huge unsigned value.
    put32(b, 2712, uint32_t(-1));
    cases.push_back({"negative text count", b});
    b = good;
    // Patches the second label's length, at 2740, to 1000, more than the 99 bytes that follow it.
    put32(b, 2740, 1000);
    cases.push_back({"text length beyond the bytes", b});
    b = good;
    put32(b, 2740, uint32_t(-3));
    cases.push_back({"negative text length", b});
    b = good;
    put32(b, 2786, 3);
    cases.push_back({"sampling table beyond the bytes", b});
    b = good;
    // 0x40000000 rows of 16 bytes is 2^34 bytes, a product that does not fit in 32 bits.
    put32(b, 2822, 0x40000000);
    cases.push_back({"r.m.s. table beyond the bytes", b});

    for (const Case& c : cases) {
        kd::ProjectHeader h;
        // A marker value: a failed decode must leave the target as it was, so no partial result is
        // ever committed.
        h.lastPartIndex = 77;
        std::string error;
        EXPECT_FALSE(kd::decodeHeader(c.bytes, h, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(h.lastPartIndex, 77) << c.what;  // untouched
        EXPECT_TRUE(h.conditionTexts.empty()) << c.what;
    }

    // Without its reserved last byte everything the header holds is still there.
    kd::ProjectHeader h;
    std::string error;
    // Dropping the reserved byte still decodes, so success does not require that trailing byte.
    EXPECT_TRUE(kd::decodeHeader(Bytes(good.begin(), good.end() - 1), h, error)) << error;
}

TEST(ProjectHeader, FileCreationCountersAndReading) {
    kdtest::TempFolder dir;
    const std::string path = dir.file("grid_0.hdr");
    ASSERT_EQ(kd::createProjectHeader(path, kd::makeProjectHeader(someParameters(), {"abc"}, {}, {{1, 0, 2.0}}, {})),
              0);
    // The fixed 2725 bytes plus the "abc" label (4 + 3) and one 16-byte sampling row.
    ASSERT_EQ(dir.read("grid_0.hdr").size(), 2725u + 4 + 3 + 16);

    // Part sets 0, 1 and 2 opened: the writer leaves 2 behind.
    for (int k = 0; k <= 2; ++k) ASSERT_EQ(kd::updateHeaderCounter(path, kd::HeaderCounter::LastPartIndex, k), 0);
    ASSERT_EQ(kd::updateHeaderCounter(path, kd::HeaderCounter::LastWaveformEventIndex, 9), 0);
    ASSERT_EQ(kd::updateHeaderCounter(path, kd::HeaderCounter::RunningStatus, 1), 0);
    const Bytes b = dir.read("grid_0.hdr");
    ASSERT_EQ(b.size(), 2725u + 4 + 3 + 16);  // nothing cut or appended
    EXPECT_EQ(get32(b, 0), 1u);
    EXPECT_EQ(get32(b, 4), 2u);
    // LastRmsEventIndex was never updated and keeps the zero it was created with.
    EXPECT_EQ(get32(b, 8), 0u);
    EXPECT_EQ(get32(b, 12), 9u);

    kd::ProjectHeader h;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(path, h, error)) << error;
    EXPECT_EQ(h.lastPartIndex, 2);
    ASSERT_EQ(h.conditionTexts.size(), 1u);
    EXPECT_EQ(h.conditionTexts[0], "abc");
    ASSERT_EQ(h.samplingConditions.size(), 1u);
    EXPECT_EQ(h.samplingConditions[0].threshold, 2.0);
}

TEST(ProjectHeader, CounterUpdateNeverCreatesOrExtendsAFile) {
    kdtest::TempFolder dir;
    // A missing file gives −1 and is not created by the update.
    EXPECT_EQ(kd::updateHeaderCounter(dir.file("none.hdr"), kd::HeaderCounter::LastPartIndex, 1), -1);
    EXPECT_FALSE(fileio::FileExists(dir.file("none.hdr")));
    dir.write("short.hdr", Bytes(10, 0));
    // LastRmsEventIndex lives at bytes 8 to 11, which a 10-byte file lacks, so the update fails
    // and leaves the length unchanged.
    EXPECT_EQ(kd::updateHeaderCounter(dir.file("short.hdr"), kd::HeaderCounter::LastRmsEventIndex, 1), -1);
    EXPECT_EQ(dir.read("short.hdr").size(), 10u);

    kd::ProjectHeader h;
    std::string error;
    EXPECT_FALSE(kd::readProjectHeader(dir.file("none.hdr"), h, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(kd::readProjectHeader(dir.file("short.hdr"), h, error));
}

}  // namespace

namespace {

// A header replaced while a recording starts is never seen truncated: until the
// new one is whole on the disk, the old one stays as it was.
TEST(ProjectHeaderFile, IsReplacedWholeAndNeverTruncated) {
    kdtest::TempFolder tmp;
    const std::string path = tmp.file("grid.hdr");
    const auto oldHeader = kd::makeProjectHeader(someParameters(), {"old"}, {}, {}, {});
    ASSERT_EQ(kd::createProjectHeader(path, oldHeader), 0);
    const std::vector<uint8_t> oldBytes = kd::encodeHeader(oldHeader);

    std::vector<std::string> synced;
    std::vector<unsigned char> seenDuringSync;
    // The observer runs on each sync; the first call reads whatever the final name holds at that
    // moment, which must still be the old header.
    fileio::SetSyncObserver([&](const std::string& p) {
        synced.push_back(p);
        if (seenDuringSync.empty()) fileio::ReadWholeFile(path, seenDuringSync);
    });
    const auto newHeader = kd::makeProjectHeader(someParameters(), {"a new label", "two"}, {}, {}, {});
    // As the two recorded sync targets show, the new header is written to path + ".part" and
    // synced, renamed over path, and then the folder is synced.
    EXPECT_EQ(kd::createProjectHeader(path, newHeader), 0);
    // Clearing the observer stops it from firing in later tests after synced and seenDuringSync,
    // which it captures by reference, are gone.
    fileio::SetSyncObserver({});

    EXPECT_EQ(std::vector<uint8_t>(seenDuringSync.begin(), seenDuringSync.end()), oldBytes);
    const std::vector<uint8_t> newBytes = kd::encodeHeader(newHeader);
    EXPECT_EQ(tmp.read("grid.hdr"), std::vector<unsigned char>(newBytes.begin(), newBytes.end()));
    ASSERT_EQ(synced.size(), 2u);
    EXPECT_EQ(synced[0], path + ".part");  // the new header whole, before it takes the name
    EXPECT_EQ(synced[1], tmp.path());      // then the name
    // The temporary name is gone after the rename.
    EXPECT_FALSE(fileio::FileExists(path + ".part"));
}

// The counters are still written in place, four bytes, without a truncation.
TEST(ProjectHeaderFile, CounterUpdatesKeepTheRestOfTheHeader) {
    kdtest::TempFolder tmp;
    const std::string path = tmp.file("grid.hdr");
    const auto h = kd::makeProjectHeader(someParameters(), {"label"}, {}, {}, {});
    ASSERT_EQ(kd::createProjectHeader(path, h), 0);
    ASSERT_EQ(kd::updateHeaderCounter(path, kd::HeaderCounter::LastPartIndex, 9), 0);
    std::vector<uint8_t> expected = kd::encodeHeader(h);
    // Only the low byte of the LastPartIndex word at offset 4 changes: 9 fits in it, and the other
    // three bytes stay zero.
    expected[4] = 9;
    const auto bytes = tmp.read("grid.hdr");
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
}

}  // namespace
