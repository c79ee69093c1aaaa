#pragma once
// One dip or swell shown on the main graph: its half-wave curves with some
// history before it, the threshold band and the title; the points also become
// the recordList (DipCurveRecord items).
//
// The panel layer dims MainPanel control 34, then for a found event removes the
// main graph's plots, names the axes (kYAxisName, kXAxisName, numeric X
// labels), fills legend list 20 with legendRows, sets the X range xMin..xMax
// (Y autoscaled), draws the band as a filled rectangle in kBandColour over the
// X range read back, sets the title and plots the three phases of points
// against t in the legend colours.
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/list/list.h"

namespace viewer {

struct DipCurveRecord {
    float t = 0;  // s from the event start: 0.01 x (point - pre + 1)
    float U1 = 0, U2 = 0, U3 = 0;
};
inline constexpr size_t kDipCurveRecordSize = 16;
static_assert(sizeof(DipCurveRecord) == kDipCurveRecordSize);
static_assert(std::is_trivially_copyable_v<DipCurveRecord>);

inline constexpr const char* kYAxisName = "U / V";
inline constexpr const char* kXAxisName = "Time, s";
inline constexpr const char* kXAxisNameGerman = "Zeit, s";
inline constexpr int kBandColour = 0xFFFF00;
inline constexpr int kPhaseColours[3] = {0xFF0000, 0x00FF00, 0x0000FF};

struct DipView {
    bool found = false;  // false: the file is missing or cut short; nothing else is set
    std::vector<DipCurveRecord> points;
    double xMin = 0, xMax = 0;
    float bandLow = 0, bandHigh = 0;  // V
    std::string title;
    std::vector<std::string> legendRows;
    lst::ListType recordList;  // the points as the new recordList
};

// pre: history half-waves shown before the event (held to 0-100); post: the
// half-waves after it that the X axis covers (negative counts as 0).
DipView ViewDips(const std::string& projectPath, int n, int pre, int post, bool isDip, float referenceVoltage,
                 float dipThreshold);

}  // namespace viewer
