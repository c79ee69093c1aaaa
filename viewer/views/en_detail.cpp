#include "viewer/views/en_detail.h"

#include <cmath>

#include "platform/fmt/fmt.h"
#include "viewer/en50160/en_protocol.h"

namespace viewer {

bool isDetailButton(int button) { return button >= DetailFlicker && button <= DetailVoltage; }

DetailCriterion detailCriterion(int button, int order, float un) {
    DetailCriterion c;
    switch (button) {
    case DetailFlicker:
        c = {"Long term flicker severity", "Plt / p.u.", "0 p.u. --- 1 p.u.", 0, 1, 3, 1, {10, 9, 8}, "%f[p2] p.u."};
        break;
    case DetailUnbalance:
        c = {"Unbalance of voltage", "Unbalance factor / %", "0 % --- 2 %", 0, 2, 1, 1, {4}, "%f[p2] %%"};
        break;
    case DetailFrequencyWide:
        c = {"Frequency of voltage", "Frequency / Hz", "48 Hz --- 54 Hz", 48, 54, 1, kENSlots, {3}, "%f[p2] Hz"};
        break;
    case DetailFrequency:
        c = {"Frequency of voltage",
             "Frequency / Hz",
             "49,5 Hz --- 50,5 Hz",
             49.5,
             50.5,
             1,
             kENSlots,
             {17},
             "%f[p2] Hz"};
        break;
    case DetailHarmonics: {
        const double limit = order >= 1 && order <= 40 ? harmonicLimits[order - 1] : 0.0;
        c = {"Harmonics of voltage",
             fmt::Fmt("%ith harmonic of voltage / %%", order),
             fmt::Fmt("0%% --- %f[p2]%%", limit),
             0,
             limit,
             3,
             1,
             {},
             "%f[p2] %%"};
        break;
    }
    case DetailThd:
        c = {"THD of voltage", "THD of voltage / %", "0% --- 8%", 0, 8, 3, 1, {7, 6, 5}, "%f[p2] %%"};
        break;
    case DetailVoltage: {
        const double bottom = 0.9 * static_cast<double>(un), top = 1.1 * static_cast<double>(un);
        c = {"R.m.s. value of voltage / V",
             "R.m.s. value of voltage",
             fmt::Fmt("%f[p2] V --- %f[p2] V", bottom, top),
             bottom,
             top,
             3,
             1,
             {16, 15, 14},
             "%f[p2] V"};
        break;
    }
    default:
        break;
    }
    return c;
}

std::vector<double> detailValues(std::span<const ENRecord> records, int button, int phase, int order,
                                 const double (&fundamentalMean)[3]) {
    std::vector<double> v;
    if (phase < 0 || phase > 2) return v;
    const size_t p = static_cast<size_t>(phase);
    const bool frequency = button == DetailFrequencyWide || button == DetailFrequency;
    v.reserve(records.size() * (frequency ? kENSlots : 1));
    for (const ENRecord& r : records) {
        switch (button) {
        case DetailFlicker:
            v.push_back(r.Plt[p]);
            break;
        case DetailUnbalance:
            v.push_back(r.unbalance);
            break;
        case DetailFrequencyWide:
        case DetailFrequency:
            for (float f : r.freq[0]) v.push_back(f);
            break;
        case DetailHarmonics:
            if (order >= 1 && order <= 40)
                v.push_back(100.0 * static_cast<double>(r.Uharm[p][order - 1]) / fundamentalMean[p]);
            break;
        case DetailThd:
            v.push_back(r.Uthd[p]);
            break;
        case DetailVoltage:
            v.push_back(r.U[p]);
            break;
        default:
            break;
        }
    }
    return v;
}

std::optional<DetailExtremes> detailExtremes(std::span<const double> values) {
    size_t k = 0;
    while (k < values.size() && !std::isfinite(values[k])) ++k;
    if (k == values.size()) return std::nullopt;
    DetailExtremes e{values[k], values[k], k, k};
    for (; k < values.size(); ++k) {
        if (!std::isfinite(values[k])) continue;
        if (values[k] > e.max) {
            e.max = values[k];
            e.kmax = k;
        }
        if (values[k] < e.min) {
            e.min = values[k];
            e.kmin = k;
        }
    }
    return e;
}

std::optional<AxisSpan> detailAxis(double bottom, double top) {
    if (!std::isfinite(bottom) || !std::isfinite(top) || !(top > bottom)) return std::nullopt;
    const double unit = std::pow(10.0, std::round(std::log10(top - bottom)));
    return AxisSpan{std::trunc(bottom / unit) * unit, std::trunc(top / unit + 1.0) * unit};
}

}  // namespace viewer
