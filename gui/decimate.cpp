#include "gui/decimate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gui {
namespace {

double xAt(const double* x, size_t i) { return x ? x[i] : static_cast<double>(i); }

bool sortedByX(const double* x, size_t n) {
    if (!x) return true;
    double previous = -std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(x[i])) continue;
        if (x[i] < previous) return false;
        previous = x[i];
    }
    return true;
}

// Keeps far-away points within a range the painter handles exactly.
double clampPixel(double v, double lo, double hi) { return std::clamp(v, lo - 1e4, hi + 1e4); }

// std::floor of a value well within the range of long, without the call
// that std::floor is on the x86-64 baseline.
long floorToLong(double v) {
    const auto t = static_cast<long>(v);
    return static_cast<double>(t) > v ? t - 1 : t;
}

// The envelope of one pixel column: where the trace enters it, its extremes
// and where it leaves it, each once.
void appendColumn(QPolygonF& stretch, long column, double first, double lo, double hi, double last) {
    const double cx = static_cast<double>(column) + 0.5;
    stretch << QPointF(cx, first);
    if (lo != first) stretch << QPointF(cx, lo);
    if (hi != lo) stretch << QPointF(cx, hi);
    if (last != hi) stretch << QPointF(cx, last);
}

}  // namespace

std::vector<QPolygonF> tracePolylines(const double* x, const double* y, size_t n, const GraphFrame& f) {
    std::vector<QPolygonF> out;
    QPolygonF current;
    auto endStretch = [&] {
        if (!current.isEmpty()) out.push_back(std::move(current));
        current = QPolygonF();
    };
    const double left = f.area.left(), right = f.area.right(), top = f.area.top(), bottom = f.area.bottom();
    auto columns = static_cast<size_t>(std::max(1.0, std::ceil(f.area.width())));
    if (n <= 4 * columns || !sortedByX(x, n)) {
        for (size_t i = 0; i < n; ++i) {
            double xi = xAt(x, i);
            if (!std::isfinite(xi) || !std::isfinite(y[i])) {
                endStretch();
                continue;
            }
            current << QPointF(clampPixel(f.px(xi), left, right), clampPixel(f.py(y[i]), top, bottom));
        }
        endStretch();
        return out;
    }
    // One bucket per pixel column; everything left or right of the area
    // falls into one bucket on that side, so the edges still connect. The
    // points of one column are taken in an inner loop that calls nothing, so
    // that its figures stay in registers: a long trace has a thousand points
    // or more in each column.
    const auto firstColumn = static_cast<long>(std::floor(left)) - 1;
    const auto lastColumn = static_cast<long>(std::ceil(right)) + 1;
    const double firstEdge = static_cast<double>(firstColumn), lastEdge = static_cast<double>(lastColumn);
    const double xmin = f.xmin, ymin = f.ymin;
    const double sx = f.area.width() / (f.xmax - f.xmin);
    const double sy = f.area.height() / (f.ymax - f.ymin);
    const double yLow = top - 1e4, yHigh = bottom + 1e4;  // clampPixel's bounds
    auto columnOf = [&](double xi) {
        const double pxi = left + (xi - xmin) * sx;
        return pxi < firstEdge ? firstColumn : pxi > lastEdge ? lastColumn : floorToLong(pxi);
    };
    auto pixelY = [&](double yi) { return std::clamp(bottom - (yi - ymin) * sy, yLow, yHigh); };
    size_t i = 0;
    while (i < n) {
        if (!std::isfinite(xAt(x, i)) || !std::isfinite(y[i])) {
            endStretch();
            ++i;
            continue;
        }
        const long column = columnOf(xAt(x, i));
        const double first = pixelY(y[i]);
        double last = first, lo = first, hi = first;
        for (++i; i < n; ++i) {
            const double xi = xAt(x, i), yi = y[i];
            if (!std::isfinite(xi) || !std::isfinite(yi) || columnOf(xi) != column) break;
            const double pyi = pixelY(yi);
            last = pyi;
            lo = std::min(lo, pyi);
            hi = std::max(hi, pyi);
        }
        appendColumn(current, column, first, lo, hi, last);
    }
    endStretch();
    return out;
}

std::vector<QPointF> scatterPixels(const double* x, const double* y, size_t n, const GraphFrame& f,
                                   int pointFrequency) {
    std::vector<QPointF> out;
    const auto w = static_cast<long>(std::ceil(f.area.width())) + 1;
    const auto h = static_cast<long>(std::ceil(f.area.height())) + 1;
    std::vector<bool> taken(static_cast<size_t>(w * h), false);
    const size_t step = static_cast<size_t>(std::max(1, pointFrequency));
    for (size_t i = 0; i < n; i += step) {
        double xi = xAt(x, i);
        if (!std::isfinite(xi) || !std::isfinite(y[i])) continue;
        double px = f.px(xi), py = f.py(y[i]);
        double cx = std::floor(px - f.area.left()), cy = std::floor(py - f.area.top());
        if (cx < 0 || cy < 0 || cx >= static_cast<double>(w) || cy >= static_cast<double>(h)) continue;
        auto k = static_cast<size_t>(static_cast<long>(cy) * w + static_cast<long>(cx));
        if (taken[k]) continue;
        taken[k] = true;
        out.emplace_back(px, py);
    }
    return out;
}

}  // namespace gui
