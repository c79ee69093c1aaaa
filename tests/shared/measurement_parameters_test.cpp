/*
 * Checks the parameter block codec against a 2696-byte block laid out by hand at fixed offsets.
 * Decode must read each field from its offset, and encode must rebuild the block byte for byte,
 * including bytes after a text terminator and the reserved tail. A block one byte short must be
 * refused and leave the output untouched. Fixed text fields must be read to their end when
 * unterminated and truncated when set.
 */
#include "shared/measurement_parameters.h"

#include <gtest/gtest.h>

#include "byte_fixture.h"
#include "shared/fixed_text.h"

namespace {

using namespace kdtest;

// A parameter block laid out by hand at the documented offsets.
Bytes handMadeBlock() {
    // The block starts as zeros, so every text ends with a terminator and every field that is not
    // set decodes as 0.
    Bytes b(2696, 0);
    put32(b, 0, 1);                          // interfaceType GPIB
    put32(b, 4, 12);                         // gpibAddress
    put32(b, 12, 115200);                    // baudRate
    put32(b, 16, floatBits(400.0f));         // voltageRange[0]
    put32(b, 44, floatBits(5.0f));           // currentRange[3]
    put32(b, 48, 600);                       // flickerInterval
    putText(b, 52, "/data/grid/");           // projectFolder, terminated
    putText(b, 1076, "grid_0");              // projectBaseName
    // Offset 1082 holds the terminator of "grid_0"; the 'Z' at 1083 must survive decode and
    // encode, so text fields are kept as raw bytes.
    b[1076 + 7] = 'Z';                       // garbage after the terminator stays
    // The value is stored as 0xFFFFFFFB and must decode as the signed value -5.
    put32(b, 1192, uint32_t(-5));            // preTrigger
    put32(b, 1248, floatBits(0.2f));         // storageInterval
    putText(b, 1268, "Substation North");    // projectTitle
    putText(b, 1298, "Feeder 3");            // measurementPlace
    // 1328 + 5 * 70 = 1678, so description lines are 70 bytes apart.
    putText(b, 1328 + 5 * 70, "last line");  // descriptionLines[5]
    put32(b, 1752, 60);                      // rmsEventFileSeconds
    // 1756 is not a multiple of 8, so the double must be read byte by byte and not through an
    // aligned load.
    put64(b, 1756, doubleBits(-1234.5678));  // rmsSheetValue, unaligned
    put32(b, 1764, 7);                       // signallingHoldSeconds
    put32(b, 1796, 18000);                   // fileSetLength
    put32(b, 1816, 3);                       // clampIndex[3]
    put32(b, 1844, 0x12);                    // saveFlags
    put32(b, 1848, 2);                       // analyzerModel
    // reserved[843] sits at 2695, so the reserved area starts at 1852, right after analyzerModel's
    // four bytes at 1848.
    b[2695] = 0xA5;                          // last reserved byte
    return b;
}

TEST(MeasurementParameters, DecodesHandMadeBlockAtItsOffsets) {
    const Bytes b = handMadeBlock();
    kd::MeasurementParameters p;
    ASSERT_TRUE(kd::decode(b, p));
    EXPECT_EQ(p.interfaceType, 1);
    EXPECT_EQ(p.gpibAddress, 12);
    EXPECT_EQ(p.baudRate, 115200);
    EXPECT_EQ(p.voltageRange[0], 400.0f);
    EXPECT_EQ(p.currentRange[3], 5.0f);
    EXPECT_EQ(p.flickerInterval, 600);
    EXPECT_EQ(kd::textOf(p.projectFolder), "/data/grid/");
    EXPECT_EQ(kd::textOf(p.projectBaseName), "grid_0");
    EXPECT_EQ(p.projectBaseName[7], 'Z');
    EXPECT_EQ(p.preTrigger, -5);
    EXPECT_EQ(p.storageInterval, 0.2f);
    EXPECT_EQ(kd::textOf(p.projectTitle), "Substation North");
    EXPECT_EQ(kd::textOf(p.measurementPlace), "Feeder 3");
    EXPECT_EQ(kd::textOf(p.descriptionLines[5]), "last line");
    EXPECT_EQ(p.rmsEventFileSeconds, 60);
    EXPECT_EQ(p.rmsSheetValue, -1234.5678);
    EXPECT_EQ(p.signallingHoldSeconds, 7);
    EXPECT_EQ(p.fileSetLength, 18000);
    EXPECT_EQ(p.clampIndex[3], 3);
    EXPECT_EQ(p.saveFlags, 0x12);
    EXPECT_EQ(p.analyzerModel, 2);
    EXPECT_EQ(p.reserved[843], 0xA5);

    // Re-encoding must reproduce every byte, including the garbage after terminators and the
    // reserved tail.
    Bytes again(2696);
    kd::encode(p, again.data());
    EXPECT_EQ(again, b);
}

TEST(MeasurementParameters, EncodesFieldsAtTheirOffsets) {
    kd::MeasurementParameters p;
    p.rmsSheetValue = 3.25;
    p.signallingHoldSeconds = 9;
    p.rmsEventFileSeconds = 11;
    p.dipThreshold = 90.0f;
    p.descriptionLines[0][0] = 'A';
    kd::setText(p.measurementPlace, "a place that is much longer than thirty characters");
    // The 0xEE fill shows which bytes encode writes; any byte left as 0xEE was skipped.
    Bytes b(2696, 0xEE);
    kd::encode(p, b.data());
    EXPECT_EQ(get64(b, 1756), doubleBits(3.25));
    EXPECT_EQ(get32(b, 1752), 11u);
    EXPECT_EQ(get32(b, 1764), 9u);
    EXPECT_EQ(get32(b, 1800), floatBits(90.0f));
    EXPECT_EQ(b[1328], 'A');
    // measurementPlace spans 30 bytes (1298 to 1327), so setText keeps 29 characters and writes
    // the terminator in the last byte.
    EXPECT_EQ(textAt(b, 1298, 30), std::string("a place that is much longer t") + '\0');
    // A title that was never set is written as a terminator over the fill.
    EXPECT_EQ(b[1268], 0);  // empty title
}

TEST(MeasurementParameters, ShortBlockIsRefused) {
    const Bytes b = handMadeBlock();
    kd::MeasurementParameters p;
    p.baudRate = 9600;
    // 2695 bytes is one byte short of the block.
    EXPECT_FALSE(kd::decode(std::span<const uint8_t>(b.data(), 2695), p));
    // The refused decode must leave the earlier field value in place.
    EXPECT_EQ(p.baudRate, 9600);
}

TEST(FixedText, UnterminatedFieldIsReadToItsEnd) {
    char field[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(kd::textOf(field), "abcd");
    kd::setText(field, "xy");
    EXPECT_EQ(kd::textOf(field), "xy");
    // setText writes "xy" and a terminator at index 2, and leaves index 3 as it was.
    EXPECT_EQ(field[3], 'd');
}

}  // namespace
