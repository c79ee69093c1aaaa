#include "gui/graph_frame.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "gui/axis_ticks.h"
#include "gui/text.h"
#include "platform/ui/graph_attributes.h"

namespace gui {
namespace {

constexpr double kTickGap = 5;  // between a Y label and the plot area, and below the area

struct Metrics {
    QFontMetricsF fm, bold;
    double line, pad;
    explicit Metrics(const QFont& font)
        : fm(font), bold(boldOf(font)), line(fm.height()), pad(std::max(4.0, std::round(fm.height() * 0.4))) {}
    static QFont boldOf(QFont f) {
        f.setBold(true);
        return f;
    }
    TextWidth width() const {
        return [this](const std::string& s) { return fm.horizontalAdvance(toQt(s)); };
    }
};

bool programArea(const ui::Control& c, QSizeF size, QRectF& area) {
    const ui::Rect& pa = c.graph.plotArea;
    double w = c.rect.width > 0 ? c.rect.width : size.width();
    double h = c.rect.height > 0 ? c.rect.height : size.height();
    bool fits = c.graph.plotAreaSet && pa.left >= 0 && pa.top >= 0 && pa.width > 0 && pa.height > 0 &&
                pa.left + pa.width <= w && pa.top + pa.height <= h;
    if (!fits) return false;
    double sx = size.width() / w, sy = size.height() / h;
    area = QRectF(pa.left * sx, pa.top * sy, pa.width * sx, pa.height * sy);
    return true;
}

// The ticks of one axis along length pixels: round steps, or the program's
// label strings thinned until they stand clear of each other.
std::vector<AxisTick> axisTicks(const ui::Axis& axis, double min, double max, double length, bool horizontal,
                                const Metrics& m) {
    if (!axis.useLabelStrings)
        return numericTicks(min, max, length, horizontal, m.line, horizontal ? 2 * m.pad : m.line, m.width());
    std::vector<AxisTick> inRange;
    std::vector<double> centres, extents;
    double widestDate = 0;
    for (const ui::AxisLabel& l : axis.labels) {
        if (!(l.value >= min && l.value <= max)) continue;
        inRange.push_back({l.value, l.text});
        centres.push_back((l.value - min) / (max - min) * length);
        extents.push_back(horizontal ? m.fm.horizontalAdvance(toQt(l.text)) : m.line);
        widestDate = std::max(widestDate, m.fm.horizontalAdvance(toQt(labelDate(l.text) + " ")));
    }
    // A label at an end is drawn pushed inwards rather than cut: it is
    // measured where it may come to stand.
    const auto thinned = [&] {
        std::vector<double> at = centres;
        if (horizontal)
            for (size_t i = 0; i < at.size(); ++i)
                at[i] = std::clamp(at[i], std::min(extents[i] / 2, length / 2),
                                   std::max(length - extents[i] / 2, length / 2));
        return thinLabels(at, extents, horizontal ? m.pad : m.pad / 2);
    };
    // All of them where they stand clear as they read; once thinned, any
    // label may come to carry a date that a label left out hands on.
    std::vector<size_t> shown = thinned();
    if (horizontal && widestDate > 0 && shown.size() < inRange.size()) {
        for (size_t i = 0; i < inRange.size(); ++i)
            if (labelDate(inRange[i].text).empty()) extents[i] += widestDate;
        shown = thinned();
    }
    return shownWithDates(inRange, shown);
}

// The Y name as it is turned along the axis: whole on one line where it
// fits, else on two broken at the blank nearest its middle; only what two
// lines cannot hold is elided.
QString fittedYName(const std::string& name, const Metrics& m, double length) {
    const QString text = toQt(name).trimmed();
    if (m.fm.horizontalAdvance(text) <= length) return text;
    qsizetype best = -1;
    for (qsizetype at = text.indexOf(' '); at > 0; at = text.indexOf(' ', at + 1)) {
        const double first = m.fm.horizontalAdvance(text.left(at).trimmed());
        const double rest = m.fm.horizontalAdvance(text.mid(at).trimmed());
        if (std::max(first, rest) > length) continue;
        if (best < 0 || std::abs(at - text.size() / 2) < std::abs(best - text.size() / 2)) best = at;
    }
    if (best < 0) return m.fm.elidedText(text, Qt::ElideRight, length);
    return text.left(best).trimmed() + '\n' + text.mid(best).trimmed();
}

double widest(const std::vector<AxisTick>& ticks, const Metrics& m) {
    double w = 0;
    for (const AxisTick& t : ticks) w = std::max(w, m.fm.horizontalAdvance(toQt(t.text)));
    return w;
}

void placeXLabels(GraphLayout& l, const std::vector<AxisTick>& ticks, const Metrics& m, double width) {
    const QRectF& a = l.frame.area;
    for (const AxisTick& t : ticks) {
        l.xGrid.push_back(t.value);
        QString text = toQt(t.text);
        double w = m.fm.horizontalAdvance(text);
        double left = std::clamp(l.frame.px(t.value) - w / 2, 0.0, std::max(0.0, width - w));
        l.xLabels.push_back({text, QRectF(left, a.bottom() + kTickGap, w, m.line)});
    }
}

void placeYLabels(GraphLayout& l, const std::vector<AxisTick>& ticks, const Metrics& m, double height) {
    const QRectF& a = l.frame.area;
    for (const AxisTick& t : ticks) {
        l.yGrid.push_back(t.value);
        QString text = toQt(t.text);
        double w = m.fm.horizontalAdvance(text);
        double top = std::clamp(l.frame.py(t.value) - m.line / 2, 0.0, std::max(0.0, height - m.line));
        l.yLabels.push_back({text, QRectF(std::max(0.0, a.left() - kTickGap - w), top, w, m.line)});
    }
}

// A title wider than the graph goes onto two lines (eliding it would cut off
// the date or time a title often ends with), broken after the last comma that
// fits, else at the last space that fits; only what two lines cannot hold is
// elided. A graph too low for a second title line keeps that room for its plot.
QString fittedTitle(const std::string& label, const Metrics& m, double width, double height) {
    constexpr double kLinesForTwoLineTitle = 15;
    const QString text = toQt(label);
    if (m.bold.horizontalAdvance(text) <= width) return text;
    if (height < kLinesForTwoLineTitle * m.line) return m.bold.elidedText(text, Qt::ElideRight, width);
    auto brokenAt = [&](qsizetype at) {
        const QString first = text.left(at).trimmed();
        const QString rest = text.mid(at).trimmed();
        if (first.isEmpty() || rest.isEmpty() || m.bold.horizontalAdvance(first) > width) return QString();
        return first + '\n' + m.bold.elidedText(rest, Qt::ElideRight, width);
    };
    for (const QString& separator : {QStringLiteral(", "), QStringLiteral(" ")})
        for (qsizetype at = text.lastIndexOf(separator); at > 0; at = text.lastIndexOf(separator, at - 1)) {
            const QString broken = brokenAt(at + (separator.size() - 1));
            if (!broken.isEmpty()) return broken;
        }
    return m.bold.elidedText(text, Qt::ElideRight, width);
}

}  // namespace

double graphDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96;
}

QFont graphFont() {
    QFont font = QGuiApplication::font();
    if (font.pixelSize() <= 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pointSizeF() * graphDpi() / 72))));
    return font;
}

GraphLayout layoutGraph(const ui::Control& c, QSizeF size, const QFont& font) {
    const ui::Graph& g = c.graph;
    const Metrics m(font);
    const double W = size.width(), H = size.height();
    GraphLayout l;
    GraphFrame& f = l.frame;
    ui::detail::actualRange(g, true, f.xmin, f.xmax);
    ui::detail::actualRange(g, false, f.ymin, f.ymax);
    if (!(f.xmax > f.xmin)) f.xmax = f.xmin + 1;
    if (!(f.ymax > f.ymin)) f.ymax = f.ymin + 1;

    const bool fixed = programArea(c, size, f.area);
    const QString title = c.label.empty() ? QString() : fittedTitle(c.label, m, std::max(0.0, W - 2 * m.pad), H);
    const double titleHeight = title.isEmpty() ? 0 : m.bold.height() * static_cast<double>(title.count('\n') + 1);
    const bool xLabels = g.x.labelsVisible, yLabels = g.y.labelsVisible;
    const bool xName = !g.x.name.empty(), yName = !g.y.name.empty();
    std::vector<AxisTick> xTicks, yTicks;
    QString yNameText;
    if (!fixed) {
        // Half a label line above the area, so the top Y label is not cut.
        const double top = m.pad + (titleHeight > 0 ? titleHeight + m.pad / 2 : 0) + (yLabels ? m.line / 2 : 0);
        const double bottom =
            m.pad + (xLabels || xName ? kTickGap : 0) + (xLabels ? m.line + 2 : 0) + (xName ? m.line : 0);
        const double height = H - top - bottom;
        if (yLabels) yTicks = axisTicks(g.y, f.ymin, f.ymax, height, false, m);
        if (yName) yNameText = fittedYName(g.y.name, m, std::max(0.0, H - 2 * m.pad));
        const double yNameLines = static_cast<double>(yNameText.count('\n') + 1);
        const double left =
            m.pad + (yName ? yNameLines * m.line + m.pad / 2 : 0) + (yLabels ? widest(yTicks, m) + kTickGap : 0);
        double right = m.pad;
        // The last X label may stand out of the area by half its width: make room, then choose again.
        for (int pass = 0; pass < 2; ++pass) {
            f.area = QRectF(left, top, W - left - right, height);
            if (!xLabels || f.area.width() < 1) break;
            xTicks = axisTicks(g.x, f.xmin, f.xmax, f.area.width(), true, m);
            if (xTicks.empty()) break;
            double overhang =
                f.px(xTicks.back().value) + m.fm.horizontalAdvance(toQt(xTicks.back().text)) / 2 - (W - m.pad);
            if (overhang <= 0.5) break;
            right += overhang;
        }
        if (f.area.width() < 8 || f.area.height() < 8) {
            f.area = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
            if (f.area.width() < 1 || f.area.height() < 1) f.area = QRectF(QPointF(0, 0), size);
            return l;
        }
        if (f.xmin == f.ymin && f.xmax == f.ymax && f.xmin == -f.xmax) {
            // Both axes over one range about the origin: a plane diagram
            // (phasors), drawn at one scale so that circles stay round and
            // angles true.
            const double side = std::min(f.area.width(), f.area.height());
            f.area = QRectF(f.area.left() + (f.area.width() - side) / 2, f.area.top(), side, side);
            if (yLabels) yTicks = axisTicks(g.y, f.ymin, f.ymax, side, false, m);
            if (xLabels) xTicks = axisTicks(g.x, f.xmin, f.xmax, side, true, m);
        }
    } else {
        if (yLabels) yTicks = axisTicks(g.y, f.ymin, f.ymax, f.area.height(), false, m);
        if (xLabels) xTicks = axisTicks(g.x, f.xmin, f.xmax, f.area.width(), true, m);
    }
    const QRectF& a = f.area;
    placeXLabels(l, xTicks, m, W);
    placeYLabels(l, yTicks, m, H);
    // An emptied graph says nothing of values it no longer shows: an
    // autoscaled axis without data keeps its room and grid, not its numbers
    // (label strings are the program's own and stay).
    if (!g.x.useLabelStrings && ui::detail::scaledToNothing(g, true)) l.xLabels.clear();
    if (!g.y.useLabelStrings && ui::detail::scaledToNothing(g, false)) l.yLabels.clear();

    if (titleHeight > 0) {
        double titleTop = fixed ? std::max(0.0, (a.top() - titleHeight) / 2) : m.pad / 2;
        l.title = {title, QRectF(0, titleTop, W, titleHeight)};
    }
    if (xName) {
        double top = a.bottom() + kTickGap + (xLabels ? m.line + 2 : 0);
        QString name = m.fm.elidedText(toQt(g.x.name), Qt::ElideRight, std::max(0.0, W - 2 * m.pad));
        double w = m.fm.horizontalAdvance(name);
        double left = std::clamp(a.center().x() - w / 2, 0.0, std::max(0.0, W - w));
        l.xName = {name, QRectF(left, std::min(top, H - m.line), w, m.line)};
    }
    if (yName) {
        if (yNameText.isEmpty()) yNameText = fittedYName(g.y.name, m, std::max(0.0, H - 2 * m.pad));
        double w = 0;
        for (const QString& line : yNameText.split('\n')) w = std::max(w, m.fm.horizontalAdvance(line));
        const double h = m.line * static_cast<double>(yNameText.count('\n') + 1);
        double labelsLeft = a.left();
        for (const PlacedText& t : l.yLabels) labelsLeft = std::min(labelsLeft, t.box.left());
        double centreX = std::max(h / 2, labelsLeft - m.pad / 2 - h / 2);
        double centreY = std::clamp(a.center().y(), w / 2, std::max(w / 2, H - w / 2));
        l.yName = {yNameText, QRectF(centreX - w / 2, centreY - h / 2, w, h)};
    }
    return l;
}

GraphFrame graphFrame(const ui::Control& c, QSizeF size) { return layoutGraph(c, size, graphFont()).frame; }

}  // namespace gui
