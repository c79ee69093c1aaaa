#include "viewer/views/en_detail.h"

#include <cmath>

#include "platform/fmt/fmt.h"

namespace viewer {

bool isDetailButton(int button) { return enCriterionOfButton(button) != nullptr; }

namespace {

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
    const ENCriterion* row = enCriterionOfButton(button);
    if (row == nullptr) return c;
    takeRow(c, *row, static_cast<double>(un));
    switch (row->key) {
    case ENKey::Flicker:
        c.title = "Long term flicker severity";
        c.yName = "Plt / p.u.";
        c.bandText = fmt::Fmt("0 p.u. --- %s p.u.", enLimitText(c.bandTop));
        c.readout = "%f[p2] p.u.";
        break;
    case ENKey::Unbalance:
        c.title = "Unbalance of voltage";
        c.yName = "Unbalance factor / %";
        c.bandText = fmt::Fmt("0 %% --- %s %%", enLimitText(c.bandTop));
        c.readout = "%f[p2] %%";
        break;
    case ENKey::FrequencyWide:
    case ENKey::Frequency:
        c.title = "Frequency of voltage";
        c.yName = "Frequency / Hz";
        c.bandText = row->key == ENKey::Frequency
                         ? fmt::Fmt("%s Hz --- %s Hz", enLimitText(c.bandBottom, 1), enLimitText(c.bandTop, 1))
                         : fmt::Fmt("%s Hz --- %s Hz", enLimitText(c.bandBottom), enLimitText(c.bandTop));
        c.valuesPerRecord = kENSlots;
        c.readout = "%f[p2] Hz";
        break;
    case ENKey::HarmonicOrder: {
        // Each order has its own limit, and its row no lamps: those of the orders together are not its verdict.
        const double limit = order >= 1 && order <= 40 ? harmonicLimits[order - 1] : 0.0;
        c.title = "Harmonics of voltage";
        c.yName = fmt::Fmt("%ith harmonic of voltage / %%", order);
        c.bandText = fmt::Fmt("0%% --- %f[p2]%%", limit);
        c.bandBottom = 0;
        c.bandTop = limit;
        c.readout = "%f[p2] %%";
        break;
    }
    case ENKey::Thd:
        c.title = "THD of voltage";
        c.yName = "THD of voltage / %";
        c.bandText = fmt::Fmt("0%% --- %s%%", enLimitText(c.bandTop));
        c.readout = "%f[p2] %%";
        break;
    case ENKey::SlowVoltage:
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
    const ENCriterion* row = enCriterionOfButton(button);
    if (row == nullptr || phase < 0 || phase > 2) return v;
    const size_t p = static_cast<size_t>(phase);
    const bool frequency = row->key == ENKey::FrequencyWide || row->key == ENKey::Frequency;
    v.reserve(records.size() * (frequency ? kENSlots : 1));
    for (const ENRecord& r : records) {
        switch (row->key) {
        case ENKey::Flicker:
            v.push_back(r.Plt[p]);
            break;
        case ENKey::Unbalance:
            v.push_back(r.unbalance);
            break;
        case ENKey::FrequencyWide:
        case ENKey::Frequency:
            for (float f : r.freq[0]) v.push_back(f);
            break;
        case ENKey::HarmonicOrder:
            if (order >= 1 && order <= 40)
                v.push_back(100.0 * static_cast<double>(r.Uharm[p][order - 1]) / fundamentalMean[p]);
            break;
        case ENKey::Thd:
            v.push_back(r.Uthd[p]);
            break;
        case ENKey::SlowVoltage:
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
