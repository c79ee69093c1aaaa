#pragma once
// Which values of a graph axis get a tick and a label, and how the labels
// read. Ticks of a numeric axis fall on round steps (1, 2 or 5 times a power
// of ten) with labels formatted to the step; label strings that the program
// placed are thinned to every 2nd, 5th, 10th... one when they would run
// together. No Qt here: texts are measured through the function given.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace gui {

// The width of a text in pixels of the drawing.
using TextWidth = std::function<double(const std::string&)>;

struct AxisTick {
    double value = 0;
    std::string text;
};

// The smallest round step (1, 2, 5 x 10^n) not below least; 0 when least is
// not a positive finite number.
double roundStep(double least);
// The round step after step: 1 -> 2 -> 5 -> 10.
double nextRoundStep(double step);

// A tick value as text with the decimals the step needs (0.5 -> "2.5",
// 20 -> "40"); very large or small magnitudes in exponent form.
std::string tickText(double value, double step);

// Ticks of a numeric axis over [min, max] drawn along length pixels. The
// step is the smallest round one whose labels keep gap pixels clear of each
// other: along a horizontal axis by their widths, along a vertical one by
// lineHeight. Empty when the range or the length is empty.
std::vector<AxisTick> numericTicks(double min, double max, double length, bool horizontal, double lineHeight,
                                   double gap, const TextWidth& width);

// Of labels centred at the given pixel positions (in order along the axis)
// with the given extents, the indices shown: every stride-th from the first,
// stride the smallest of 1, 2, 5, 10, 20, 50... that keeps gap pixels
// between neighbours.
std::vector<size_t> thinLabels(const std::vector<double>& centres, const std::vector<double>& extents, double gap);

// The date part of a label string that reads "date time" (the text before
// its last blank); empty for a label of one word.
std::string labelDate(const std::string& text);

// The labels shown (indices into labels, in order), each as it is drawn: a
// label left out that carried a date hands it on to the next one shown
// that has none, so that no change of day goes unseen when labels are
// thinned.
std::vector<AxisTick> shownWithDates(const std::vector<AxisTick>& labels, const std::vector<size_t>& shown);

}  // namespace gui
