#pragma once
// What the EN 50160 detail view draws for one criterion: its texts and limit
// band, the curve of each phase over the evaluated records, the extremes and
// the Y-axis range.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "viewer/en50160/en_criteria.h"
#include "viewer/en50160/en_record.h"

namespace viewer {

struct DetailCriterion {
    std::string title, yName, bandText;
    double bandBottom = 0, bandTop = 0;
    int phases = 3;           // 1 for the single-value criteria
    int valuesPerRecord = 1;  // 60 for the frequency criteria
    std::vector<int> leds;    // protocol LEDs of the verdict (none for the harmonics)
    std::string readout;      // format of one extreme
};

bool isDetailButton(int button);

// The row of a button; order (1-40) for the harmonics, un the reference voltage.
DetailCriterion detailCriterion(int button, int order, float un);

// The curve of one phase (0-2; single-value criteria use 0): one value per
// record, or the 60 ten-second frequencies of each record in turn.
std::vector<double> detailValues(std::span<const ENRecord> records, int button, int phase, int order,
                                 const double (&fundamentalMean)[3]);

struct DetailExtremes {
    double max = 0, min = 0;
    size_t kmax = 0, kmin = 0;
};

// The first maximum and minimum of the finite values (strictly greater or
// smaller replaces, so the first occurrence wins); none when no value is finite.
std::optional<DetailExtremes> detailExtremes(std::span<const double> values);

// The record position (1-based) that holds array position k.
inline size_t detailRecordOf(size_t k, int valuesPerRecord) {
    return k / static_cast<size_t>(valuesPerRecord > 0 ? valuesPerRecord : 1) + 1;
}

struct AxisSpan {
    double lo = 0, hi = 0;
};

// The Y axis from the band widened by the values: e = round(log10(top - bottom)),
// lo = trunc(bottom / 10^e) x 10^e, hi = trunc(top / 10^e + 1) x 10^e; none
// when top is not above bottom or either is not finite.
std::optional<AxisSpan> detailAxis(double bottom, double top);

}  // namespace viewer
