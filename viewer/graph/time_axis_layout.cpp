#include "viewer/graph/time_axis_layout.h"

#include <cmath>

#include "platform/fmt/fmt.h"
#include "shared/time_text.h"

namespace viewer::graph {
namespace {

constexpr double kSteps[] = {1, 3, 5, 10, 15, 20, 30, 60, 180, 300, 600, 1800, 3600};

}  // namespace

double roundedSecondsPerDivision(double seconds, float resolution) {
    if (seconds >= 3600) return std::floor(seconds / 3600) * 3600;
    for (double s : kSteps)
        if (s >= seconds && static_cast<long>(std::fmod(s, static_cast<double>(resolution))) == 0) return s;
    return seconds;
}

TimeAxisLayout layoutTimeAxis(int records, double shownMin, double shownMax, bool whole, int divisions,
                              float resolution) {
    TimeAxisLayout l;
    const double res = resolution;
    double xmin = shownMin;
    int count;
    if (whole) {
        count = records;
        xmin = 0;
    } else {
        count = static_cast<int>(shownMax) - static_cast<int>(shownMin);
    }
    // No records or no spacing between them: there is no time to put on the axis.
    if (count <= 0 || !(res > 0) || !std::isfinite(xmin)) return l;
    l.valid = true;
    l.xmin = xmin;
    l.count = count;
    l.first = static_cast<int>(xmin) + 1;
    if (!whole && divisions > 0 && count % divisions == 0) {
        l.divisions = divisions;
        l.labelStep = count / divisions;
        l.secPerDiv = count * res / divisions;
        return l;
    }
    l.secPerDiv = roundedSecondsPerDivision(count * res / 15, resolution);
    l.divisions = static_cast<int>(count * res / l.secPerDiv + 1);
    const int step = static_cast<int>(static_cast<float>(l.secPerDiv / res));
    l.labelStep = step < 1 ? 1 : step;
    l.setRange = true;
    l.xmax = xmin + static_cast<double>(l.labelStep) * l.divisions;
    return l;
}

std::vector<int> labelPositions(const TimeAxisLayout& layout) {
    std::vector<int> positions;
    if (!layout.valid) return positions;
    for (long p = layout.first; p < static_cast<long>(layout.first) + layout.count; p += layout.labelStep)
        positions.push_back(static_cast<int>(p));
    return positions;
}

std::string timeAxisLabel(int32_t dateWord, int32_t timeWord, double secPerDiv, bool withDate) {
    std::string time = kd::LongRVT2Time(timeWord);
    if (secPerDiv > 60 && time.size() >= 3) time.resize(time.size() - 3);
    if (!withDate) return time;
    return fmt::Fmt("%s %s", kd::LongRVT2Date(dateWord, kd::kViewerDateSeparator), time);
}

CustomAxisGrid customAxisGrid(double xmin, double xmax, double ymin, double ymax, int horizontalLines,
                              int recordsPerLabel) {
    CustomAxisGrid g;
    g.horizontalLines = horizontalLines < 1 ? 1 : horizontalLines;
    const double dy = (ymax - ymin) / g.horizontalLines;
    for (int i = 1; i <= g.horizontalLines; ++i) g.horizontalY.push_back(ymin + i * dy);

    const long span6 = static_cast<long>((xmax - xmin) / 6);
    const long vStep = 6 * (span6 / 8);
    if (vStep <= 0) return g;
    long lines = static_cast<long>((xmax - xmin) / static_cast<double>(vStep));
    if (lines == 0) lines = 1;
    const long perLabel = recordsPerLabel < 1 ? 1 : recordsPerLabel;
    for (long i = 1; i <= lines; ++i) {
        g.verticalX.push_back(xmin + static_cast<double>(i * vStep));
        g.labelPositions.push_back(static_cast<int>((i - 1) * vStep / perLabel + 1));
    }
    return g;
}

}  // namespace viewer::graph
