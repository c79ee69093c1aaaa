/*
 * Chooses where graph-axis ticks fall and how their labels read, measuring text only through the
 * caller's TextWidth. A numeric axis starts from the smallest round step that would give each
 * label its least spacing, then walks up 1, 2, 5, 10 until neighbouring labels keep their gap,
 * with each value formatted to the step's decimals. Labels the program placed itself are thinned
 * with strides from the same sequence, and shownWithDates passes a dropped label's date on to the
 * next label shown.
 */
#include "gui/axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gui {
namespace {

// Steps grow at most this often before an axis gives up and shows what it has.
constexpr int kMaxStepTries = 64;
// More ticks than this on one axis are never readable.
constexpr double kMaxTicks = 1000;

// The power of ten at or below a positive v; the 1e-9 nudge keeps an exact power whose log10 comes
// out just under a whole number in its own decade. For example, decade(0.03) = 0.01.
double decade(double v) { return std::pow(10.0, std::floor(std::log10(v) + 1e-9)); }

bool clearOfEachOther(const std::vector<double>& centres, const std::vector<double>& extents, size_t a, size_t b,
                      double gap) {
    return std::fabs(centres[b] - centres[a]) >= (extents[a] + extents[b]) / 2 + gap;
}

}  // namespace

double roundStep(double least) {
    // The negated test also turns away NaN.
    if (!(least > 0) || !std::isfinite(least)) return 0;
    const double base = decade(least);
    // least 0.03 gives base 0.01; 0.01 and 0.02 fall short and 0.05 is returned. The 1e-12
    // tolerance lets a least that is a round step plus rounding error take that step.
    for (double m : {1.0, 2.0, 5.0})
        if (m * base >= least * (1 - 1e-12)) return m * base;
    // Only when least is over 5 times its decade, e.g. 7 -> 10.
    return 10 * base;
}

double nextRoundStep(double step) {
    const double base = decade(step);
    const double m = step / base;
    // The multiplier is compared at midpoints, so a step slightly off its round value still
    // advances: m = 2 gives 5, and m = 5 gives 10.
    if (m < 1.5) return 2 * base;
    if (m < 3.5) return 5 * base;
    return 10 * base;
}

std::string tickText(double value, double step) {
    if (!std::isfinite(value)) return {};
    // Without a usable step, the value's own magnitude (at least 1) stands in for it.
    if (!(step > 0) || !std::isfinite(step)) step = std::max(std::fabs(value), 1.0);
    // Rounding residue from k * step prints as 0 rather than as a tiny number.
    if (std::fabs(value) < step * 1e-6) value = 0;
    const double magnitude = std::max(std::fabs(value), step);
    char text[64];
    if (magnitude >= 1e7 || step < 1e-6) {
        // The significant digits reach from the magnitude's decade down to the step's: value 3e7
        // with step 1e6 gives 7 - 6 + 1 = 2.
        int digits =
            static_cast<int>(std::floor(std::log10(magnitude) + 1e-9) - std::floor(std::log10(step) + 1e-9)) + 1;
        std::snprintf(text, sizeof text, "%.*g", std::clamp(digits, 1, 15), value);
    } else {
        // step 0.05 has decade -2, so 2 decimals: "2.45".
        int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    }
    return text;
}

std::vector<AxisTick> numericTicks(double min, double max, double length, bool horizontal, double lineHeight,
                                   double gap, const TextWidth& width) {
    std::vector<AxisTick> ticks;
    if (!std::isfinite(min) || !std::isfinite(max) || !(max > min) || !(length > 0)) return ticks;
    const double span = max - min;
    // A two-digit label's width is the first guess for horizontal spacing.
    const double leastSpacing = horizontal ? gap + width("00") : lineHeight + gap;
    // With a span of 100 over 400 px and a spacing of 30, the least step is 7.5, which rounds to
    // 10.
    double step = roundStep(span * leastSpacing / length);
    for (int attempt = 0; attempt < kMaxStepTries && step > 0; ++attempt, step = nextRoundStep(step)) {
        // These are the multiples of step inside [min, max]; the 1e-9 keeps an endpoint that is a
        // multiple up to rounding.
        const double first = std::ceil(min / step - 1e-9), last = std::floor(max / step + 1e-9);
        if (last - first + 1 > kMaxTicks) continue;
        // A step past the range: the middle tick of the last step stands alone.
        if (last < first && !ticks.empty()) return {ticks[ticks.size() / 2]};
        ticks.clear();
        for (double k = first; k <= last; ++k) ticks.push_back({k * step, tickText(k * step, step)});
        const double pixelsPerStep = step * length / span;
        bool clear = true;
        if (!horizontal) {
            clear = ticks.size() < 2 || pixelsPerStep >= lineHeight + gap;
        } else {
            for (size_t i = 1; i < ticks.size() && clear; ++i)
                clear = pixelsPerStep >= (width(ticks[i - 1].text) + width(ticks[i].text)) / 2 + gap;
        }
        if (clear) return ticks;
    }
    // After kMaxStepTries, the last ticks tried are returned even if they crowd.
    return ticks;
}

std::vector<size_t> thinLabels(const std::vector<double>& centres, const std::vector<double>& extents, double gap) {
    std::vector<size_t> shown;
    const size_t n = std::min(centres.size(), extents.size());
    if (n == 0) return shown;
    // Strides run 1, 2, 5, 10, 20...; the + 0.5 rounds the double step to a whole count.
    for (double step = 1;; step = nextRoundStep(step)) {
        const size_t stride = static_cast<size_t>(step + 0.5);
        shown.clear();
        bool clear = true;
        for (size_t i = 0; i < n; i += stride) {
            if (!shown.empty() && !clearOfEachOther(centres, extents, shown.back(), i, gap)) clear = false;
            shown.push_back(i);
        }
        // Once the stride reaches n, only index 0 is left, so the loop ends there at the latest.
        if (clear || stride >= n) return shown;
    }
}

std::string labelDate(const std::string& text) {
    const size_t blank = text.find_last_of(' ');
    if (blank == std::string::npos || blank == 0) return {};
    // Blanks between the date and the time are trimmed: "1.2.24  12:00" gives "1.2.24".
    return text.substr(0, text.find_last_not_of(' ', blank) + 1);
}

std::vector<AxisTick> shownWithDates(const std::vector<AxisTick>& labels, const std::vector<size_t>& shown) {
    std::vector<AxisTick> out;
    std::string pending;
    size_t next = 0;
    // shown must be ascending. pending holds the latest date among labels skipped since the last
    // one shown: labels "1.2 23:00", "2.2 00:00", "01:00" with shown {0, 2} come out as "1.2
    // 23:00" and "2.2 01:00".
    for (size_t i = 0; i < labels.size() && next < shown.size(); ++i) {
        const std::string date = labelDate(labels[i].text);
        if (i != shown[next]) {
            if (!date.empty()) pending = date;
            continue;
        }
        AxisTick t = labels[i];
        if (date.empty() && !pending.empty()) t.text = pending + " " + t.text;
        pending.clear();
        out.push_back(t);
        ++next;
    }
    return out;
}

}  // namespace gui
