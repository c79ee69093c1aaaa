#include "viewer/graph/time_axis_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/fmt/fmt.h"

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
    // The labels stand at whole times of their own, so the range needs no
    // whole divisions: the whole list ends at its last record (a range
    // rounded up to whole divisions ran a week's plot 8 h past its end), and
    // a relabelled range stays the one the user zoomed to.
    if (whole) {
        l.setRange = true;
        l.xmax = xmin + std::max(count - 1, 1);
    }
    return l;
}

CustomAxisGrid customAxisGrid(double ymin, double ymax, int horizontalLines) {
    CustomAxisGrid g;
    g.horizontalLines = horizontalLines < 1 ? 1 : horizontalLines;
    const double dy = (ymax - ymin) / g.horizontalLines;
    int decimals = 0;
    while (decimals < 6 && std::isfinite(dy) && dy > 0) {
        const double scaled = dy * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) break;
        ++decimals;
    }
    for (int i = 0; i <= g.horizontalLines; ++i) {
        const double y = ymin + i * dy;
        g.horizontalY.push_back(y);
        g.yTexts.push_back(fmt::Fmt("%f[p" + std::to_string(decimals) + "]", std::fabs(y) < dy * 1e-9 ? 0.0 : y));
    }
    return g;
}

}  // namespace viewer::graph
