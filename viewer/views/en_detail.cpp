#include "viewer/views/en_detail.h"

#include <cmath>

#include "platform/fmt/fmt.h"
#include "viewer/en50160/en_protocol.h"

namespace viewer {

bool isDetailButton(int button) { return button >= DetailFlicker && button <= DetailVoltage; }

namespace {

// The row of the protocol's table behind a detail button.
ENKey keyOf(int button) {
    switch (button) {
    case DetailFlicker:
        return ENKey::Flicker;
    case DetailUnbalance:
        return ENKey::Unbalance;
    case DetailFrequencyWide:
        return ENKey::FrequencyWide;
    case DetailFrequency:
        return ENKey::Frequency;
    case DetailHarmonics:
        return ENKey::Harmonics;
    case DetailThd:
        return ENKey::Thd;
    default:
        return ENKey::SlowVoltage;
    }
}

// The band, phases and lamps of a detail from its criterion's row.
void takeRow(DetailCriterion& d, const ENCriterion& c, double un) {
    d.bandBottom = c.detailLow * (c.ofReference ? un : 1.0);
    d.bandTop = c.detailHigh * (c.ofReference ? un : 1.0);
    d.phases = c.phases;
    d.leds.clear();
    for (int p = 0; p < c.phases; ++p)
        if (c.leds[p] != 0) d.leds.push_back(c.leds[p]);
}

}  // namespace

DetailCriterion detailCriterion(int button, int order, float un) {
    DetailCriterion c;
    if (!isDetailButton(button)) return c;
    const ENCriterion& row = enCriterion(keyOf(button));
    takeRow(c, row, static_cast<double>(un));
    switch (button) {
    case DetailFlicker:
        c.title = "Long term flicker severity";
        c.yName = "Plt / p.u.";
        c.bandText = fmt::Fmt("0 p.u. --- %s p.u.", enLimitText(c.bandTop));
        c.readout = "%f[p2] p.u.";
        break;
    case DetailUnbalance:
        c.title = "Unbalance of voltage";
        c.yName = "Unbalance factor / %";
        c.bandText = fmt::Fmt("0 %% --- %s %%", enLimitText(c.bandTop));
        c.readout = "%f[p2] %%";
        break;
    case DetailFrequencyWide:
    case DetailFrequency:
        c.title = "Frequency of voltage";
        c.yName = "Frequency / Hz";
        c.bandText = button == DetailFrequency
                         ? fmt::Fmt("%s Hz --- %s Hz", enLimitText(c.bandBottom, 1), enLimitText(c.bandTop, 1))
                         : fmt::Fmt("%s Hz --- %s Hz", enLimitText(c.bandBottom), enLimitText(c.bandTop));
        c.valuesPerRecord = kENSlots;
        c.readout = "%f[p2] Hz";
        break;
    case DetailHarmonics: {
        // Each order has its own limit; the lamps of the orders together are not the order's verdict.
        const double limit = order >= 1 && order <= 40 ? harmonicLimits[order - 1] : 0.0;
        c.title = "Harmonics of voltage";
        c.yName = fmt::Fmt("%ith harmonic of voltage / %%", order);
        c.bandText = fmt::Fmt("0%% --- %f[p2]%%", limit);
        c.bandBottom = 0;
        c.bandTop = limit;
        c.leds.clear();
        c.readout = "%f[p2] %%";
        break;
    }
    case DetailThd:
        c.title = "THD of voltage";
        c.yName = "THD of voltage / %";
        c.bandText = fmt::Fmt("0%% --- %s%%", enLimitText(c.bandTop));
        c.readout = "%f[p2] %%";
        break;
    case DetailVoltage:
        c.title = "R.m.s. value of voltage / V";
        c.yName = "R.m.s. value of voltage";
        c.bandText = fmt::Fmt("%f[p2] V --- %f[p2] V", c.bandBottom, c.bandTop);
        c.readout = "%f[p2] V";
        break;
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
