/*
 * Turns an EN 50160 detail button into what its view needs. The button leads through
 * enCriterionOfButton to a criterion row, and the row's key leads to one entry of the kDetailKinds
 * table. detailCriterion and detailValues both look them up this way, so a button with no row, or
 * a row whose key has no entry, gives a default criterion and no values. The entry's function
 * pointers build the band text and collect a phase's values record by record, and detailExtremes
 * and detailAxis then work on those values alone.
 */
#include "viewer/views/en_detail.h"

#include <cmath>

#include "platform/fmt/fmt.h"

namespace viewer {

bool isDetailButton(int button) { return enCriterionOfButton(button) != nullptr; }

namespace {

// The band, phases and lamps of a detail from its criterion's row.
void takeRow(DetailCriterion& d, const ENCriterion& c, double un) {
    // Limits given relative to the reference are scaled by un: a low of 0.9 with un 230 gives a
    // band bottom of 207.
    d.bandBottom = c.detailLow * (c.ofReference ? un : 1.0);
    d.bandTop = c.detailHigh * (c.ofReference ? un : 1.0);
    d.phases = c.phases;
    d.leds.clear();
    // Only LEDs that are not 0, taken from the row's first phases entries, are kept.
    for (int p = 0; p < c.phases; ++p)
        if (c.leds[p] != 0) d.leds.push_back(c.leds[p]);
}

// What the view shows of a criterion beyond its row: the texts, the band's
// text and the values of one record of a phase.
struct DetailKind {
    ENKey key;
    const char *title, *yName, *readout;
    int valuesPerRecord;
    // Builds the band's text from the filled criterion and, for the harmonics, from the order.
    std::string (*bandText)(const DetailCriterion& d, int order);
    void (*values)(const ENRecord& r, size_t phase, int order, const double (&fundamentalMean)[3],
                   std::vector<double>& out);
};

// Orders outside 1-40 get a limit of 0, and order n reads harmonicLimits[n - 1].
double orderLimit(int order) { return order >= 1 && order <= 40 ? harmonicLimits[order - 1] : 0.0; }

const DetailKind kDetailKinds[] = {
    {ENKey::Flicker, "Long term flicker severity", "Plt / p.u.", "%f[p2] p.u.", 1,
     [](const DetailCriterion& d, int) { return fmt::Fmt("0 p.u. --- %s p.u.", enLimitText(d.bandTop)); },
     [](const ENRecord& r, size_t p, int, const double (&)[3], std::vector<double>& out) { out.push_back(r.Plt[p]); }},
    {ENKey::Unbalance, "Unbalance of voltage", "Unbalance factor / %", "%f[p2] %%", 1,
     [](const DetailCriterion& d, int) { return fmt::Fmt("0 %% --- %s %%", enLimitText(d.bandTop)); },
     [](const ENRecord& r, size_t, int, const double (&)[3], std::vector<double>& out) { out.push_back(r.unbalance); }},
    {ENKey::FrequencyWide, "Frequency of voltage", "Frequency / Hz", "%f[p2] Hz", kENSlots,
     [](const DetailCriterion& d, int) {
         return fmt::Fmt("%s Hz --- %s Hz", enLimitText(d.bandBottom), enLimitText(d.bandTop));
     },
     [](const ENRecord& r, size_t, int, const double (&)[3], std::vector<double>& out) {
         // Both frequency kinds ignore the phase and push all of freq[0], kENSlots values per
         // record; they differ only in their band text.
         for (float f : r.freq[0]) out.push_back(f);
     }},
    {ENKey::Frequency, "Frequency of voltage", "Frequency / Hz", "%f[p2] Hz", kENSlots,
     [](const DetailCriterion& d, int) {
         return fmt::Fmt("%s Hz --- %s Hz", enLimitText(d.bandBottom, 1), enLimitText(d.bandTop, 1));
     },
     [](const ENRecord& r, size_t, int, const double (&)[3], std::vector<double>& out) {
         for (float f : r.freq[0]) out.push_back(f);
     }},
    {ENKey::HarmonicOrder, "Harmonics of voltage", "", "%f[p2] %%", 1,
     [](const DetailCriterion&, int order) { return fmt::Fmt("0%% --- %f[p2]%%", orderLimit(order)); },
     [](const ENRecord& r, size_t p, int order, const double (&mean)[3], std::vector<double>& out) {
         // Percent of the phase's fundamental mean: 4.6 V over a mean of 230 V gives 2.0. An order
         // outside 1-40 adds nothing, which leaves the curve empty.
         if (order >= 1 && order <= 40) out.push_back(100.0 * static_cast<double>(r.Uharm[p][order - 1]) / mean[p]);
     }},
    {ENKey::Thd, "THD of voltage", "THD of voltage / %", "%f[p2] %%", 1,
     [](const DetailCriterion& d, int) { return fmt::Fmt("0%% --- %s%%", enLimitText(d.bandTop)); },
     [](const ENRecord& r, size_t p, int, const double (&)[3], std::vector<double>& out) { out.push_back(r.Uthd[p]); }},
    {ENKey::SlowVoltage, "R.m.s. value of voltage / V", "R.m.s. value of voltage", "%f[p2] V", 1,
     [](const DetailCriterion& d, int) { return fmt::Fmt("%f[p2] V --- %f[p2] V", d.bandBottom, d.bandTop); },
     [](const ENRecord& r, size_t p, int, const double (&)[3], std::vector<double>& out) { out.push_back(r.U[p]); }},
};

// The row and the view's kind of a detail button; none for any other control.
const DetailKind* detailKindOfButton(int button, const ENCriterion** row) {
    *row = enCriterionOfButton(button);
    if (*row == nullptr) return nullptr;
    for (const DetailKind& k : kDetailKinds)
        if (k.key == (*row)->key) return &k;
    // A row whose key has no table entry counts as no detail.
    return nullptr;
}

}  // namespace

DetailCriterion detailCriterion(int button, int order, float un) {
    DetailCriterion c;
    const ENCriterion* row = nullptr;
    const DetailKind* kind = detailKindOfButton(button, &row);
    // With no kind the defaults stay: three phases, one value per record and empty texts.
    if (kind == nullptr) return c;
    takeRow(c, *row, static_cast<double>(un));
    c.title = kind->title;
    c.yName = kind->key == ENKey::HarmonicOrder ? fmt::Fmt("%ith harmonic of voltage / %%", order) : kind->yName;
    c.readout = kind->readout;
    c.valuesPerRecord = kind->valuesPerRecord;
    if (kind->key == ENKey::HarmonicOrder) {
        // Each order has its own limit, and its row no lamps: those of the
        // orders together are not its verdict.
        c.bandBottom = 0;
        c.bandTop = orderLimit(order);
    }
    // The text is built last so it reads the band as set above, including the harmonic override.
    c.bandText = kind->bandText(c, order);
    return c;
}

std::vector<double> detailValues(std::span<const ENRecord> records, int button, int phase, int order,
                                 const double (&fundamentalMean)[3]) {
    std::vector<double> v;
    const ENCriterion* row = nullptr;
    const DetailKind* kind = detailKindOfButton(button, &row);
    // A phase outside 0-2 gives an empty curve.
    if (kind == nullptr || phase < 0 || phase > 2) return v;
    const size_t p = static_cast<size_t>(phase);
    v.reserve(records.size() * static_cast<size_t>(kind->valuesPerRecord));
    for (const ENRecord& r : records) kind->values(r, p, order, fundamentalMean, v);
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
    // A band from 207 to 253 spans 46, whose log10 of 1.66 rounds to 2, so the unit is 100: lo is
    // 200, and hi is trunc(2.53 + 1) x 100 = 300.
    const double unit = std::pow(10.0, std::round(std::log10(top - bottom)));
    return AxisSpan{std::trunc(bottom / unit) * unit, std::trunc(top / unit + 1.0) * unit};
}

}  // namespace viewer
