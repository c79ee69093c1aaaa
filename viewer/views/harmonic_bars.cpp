/*
 * Turns one record's table of three phases by 40 orders into bar series. With all phases, each
 * phase fills every third of 120 slots, so the three phases stand side by side per order. With one
 * phase, the bars sit on the middle slot, the X that harmonicOrderX labels.
 */
#include "viewer/views/harmonic_bars.h"

namespace viewer {

std::vector<HarmonicBarSeries> harmonicBars(const HarmonicRecord& record, int current, int phase) {
    // Any current value other than 1 falls back to the voltages.
    const float(&values)[3][40] = current == 1 ? record.Iharm : record.Uharm;
    std::vector<HarmonicBarSeries> out;
    if (phase == kAllPhases) {
        for (int j = 0; j < 3; ++j) {
            HarmonicBarSeries s;
            s.colour = kHarmonicPhaseColours[j];
            s.x.resize(120);
            s.y.assign(120, 0.0f);
            for (int x = 0; x < 120; ++x) s.x[static_cast<size_t>(x)] = static_cast<float>(x);
            // Zeroed slots keep the other phases' places empty; for example order 5 (k = 4) of the
            // second phase (j = 1) lands at X = 13.
            for (int k = 0; k < 40; ++k) s.y[static_cast<size_t>(3 * k + j)] = values[j][k];
            out.push_back(std::move(s));
        }
    } else if (phase >= 1 && phase <= 3) {
        HarmonicBarSeries s;
        s.colour = kHarmonicPhaseColours[phase - 1];
        for (int k = 0; k < 40; ++k) {
            // 3k + 1 equals harmonicOrderX(k + 1), so each bar stands under its order label; for
            // example order 40 sits at X = 118.
            s.x.push_back(static_cast<float>(3 * k + 1));
            s.y.push_back(values[phase - 1][k]);
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace viewer
