/*
 * Paints a graph control onto a painter of a given size, using the positions layoutGraph computes.
 * The order is: a grey background, the plot area in the graph's colour, the title, grid lines,
 * tick labels, axis names and the frame, then each plot in list order, then the cursors, so later
 * items cover earlier ones. Plots are clipped to the plot area widened by one pixel. A plot with y
 * data is drawn as a trace, and any other plot as a shape given by its two corner points.
 */
#include "gui/graph_painter.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "gui/colors.h"
#include "gui/decimate.h"
#include "gui/graph_frame.h"
#include "gui/text.h"
#include "platform/ui/attributes.h"

namespace gui {
namespace {

// Any line style besides dash and dot, unknown values included, draws solid.
Qt::PenStyle penStyle(int lineStyle) {
    switch (lineStyle) {
    case ui::VAL_DASH:
        return Qt::DashLine;
    case ui::VAL_DOT:
        return Qt::DotLine;
    default:
        return Qt::SolidLine;
    }
}

QFont plotFont(const std::string& name) {
    QFont font = graphFont();
    // These names, and an empty one, keep the graph font; any other name is used as a font family.
    if (!name.empty() && name != "application" && name != "menu" && name != "meta") font.setFamily(toQt(name));
    return font;
}

void paintAxes(QPainter& p, const ui::Graph& g, const GraphLayout& l) {
    const GraphFrame& f = l.frame;
    const QRectF& a = f.area;
    // A shade of the plot's own background, so the grid shows on grey as on white.
    p.setPen(QPen(toColor(g.color).darker(135), 0, Qt::DotLine));
    // Grid values are data values, so they are mapped to pixels here; pen width 0 draws one device
    // pixel wide.
    for (double v : l.xGrid) p.drawLine(QPointF(f.px(v), a.top()), QPointF(f.px(v), a.bottom()));
    for (double v : l.yGrid) p.drawLine(QPointF(a.left(), f.py(v)), QPointF(a.right(), f.py(v)));
    p.setPen(Qt::black);
    // TextDontClip lets a label that was pushed to an edge show whole, even if it runs past its
    // box.
    for (const PlacedText& t : l.xLabels) p.drawText(t.box, Qt::AlignCenter | Qt::TextDontClip, t.text);
    for (const PlacedText& t : l.yLabels)
        p.drawText(t.box, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, t.text);
    if (!g.x.name.empty()) p.drawText(l.xName.box, Qt::AlignCenter | Qt::TextDontClip, l.xName.text);
    if (!g.y.name.empty()) {
        p.save();
        // The name is turned about the box's centre, so the box's width runs along the axis once
        // rotated; -90 makes it read from bottom to top.
        p.translate(l.yName.box.center());
        p.rotate(-90);
        QRectF box(-l.yName.box.width() / 2, -l.yName.box.height() / 2, l.yName.box.width(), l.yName.box.height());
        p.drawText(box, Qt::AlignCenter | Qt::TextDontClip, l.yName.text);
        p.restore();
    }
}

void paintTrace(QPainter& p, const ui::Plot& plot, const GraphFrame& f) {
    // A null x plots y against its index. When both exist, only their common length is drawn: y of
    // 1000 with x of 800 draws 800.
    const double* x = plot.x ? plot.x->data() : nullptr;
    const double* y = plot.y->data();
    size_t n = plot.y->size();
    if (plot.x) n = std::min(n, plot.x->size());
    QColor color = toColor(plot.color);
    bool line = plot.plotStyle == ui::VAL_THIN_LINE || plot.plotStyle == ui::VAL_FAT_LINE ||
                plot.plotStyle == ui::VAL_CONNECTED_POINTS;
    if (plot.plotStyle == ui::VAL_VERTICAL_BAR) {
        // Bars rise from y = 0, pinned into the axis range: with ymin 2, they rise from the bottom
        // edge of the area.
        double base = f.py(std::clamp(0.0, f.ymin, f.ymax));
        // 60% of the spacing between points, kept between 1 and 12 px: an area 600 px wide with
        // 100 points gives 3.6 px, and with 10 points gives 36, cut to 12.
        double width = std::clamp(0.6 * f.area.width() / std::max<double>(1, static_cast<double>(n)), 1.0, 12.0);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (const QPointF& pt : scatterPixels(x, y, n, f, 1)) {
            QRectF bar(QPointF(pt.x() - width / 2, std::min(pt.y(), base)),
                       QPointF(pt.x() + width / 2, std::max(pt.y(), base)));
            // A bar of zero height gets one pixel so that it still shows.
            p.drawRect(bar.adjusted(0, 0, 0, bar.height() < 1 ? 1 : 0));
        }
        p.setBrush(Qt::NoBrush);
        return;
    }
    if (line) {
        QPen pen(color, plot.plotStyle == ui::VAL_FAT_LINE ? 3 : 0, penStyle(plot.lineStyle));
        p.setPen(pen);
        for (const QPolygonF& stretch : tracePolylines(x, y, n, f)) {
            // A stretch of a single point between non-finite values is drawn as a dot.
            if (stretch.size() == 1)
                p.drawPoint(stretch.front());
            else
                p.drawPolyline(stretch);
        }
    }
    // Markers are drawn over lines too when a point style is set; a scatter without a style shows
    // one-pixel dots.
    bool markers = plot.plotStyle == ui::VAL_SCATTER || plot.pointStyle != ui::VAL_NO_POINT;
    if (!markers) return;
    int style = plot.pointStyle;
    for (const QPointF& pt : scatterPixels(x, y, n, f, plot.pointFrequency)) {
        if (style == ui::VAL_NO_POINT) {
            p.setPen(QPen(color, 0));
            p.drawPoint(pt);
        } else {
            paintMarker(p, pt, style, color);
        }
    }
}

void paintShape(QPainter& p, const ui::Plot& plot, const GraphFrame& f) {
    QColor color = toColor(plot.color);
    QPointF a(f.px(plot.x1), f.py(plot.y1)), b(f.px(plot.x2), f.py(plot.y2));
    QBrush fill = plot.transparentFill ? QBrush(Qt::NoBrush) : QBrush(toColor(plot.fillColor));
    switch (plot.kind) {
    case ui::PlotKind::Line:
        p.setPen(QPen(color, 0, penStyle(plot.lineStyle)));
        p.drawLine(a, b);
        break;
    case ui::PlotKind::Rectangle:
        p.setPen(QPen(color, 0, penStyle(plot.lineStyle)));
        p.setBrush(fill);
        // normalized() accepts the two corners in any order.
        p.drawRect(QRectF(a, b).normalized());
        p.setBrush(Qt::NoBrush);
        break;
    case ui::PlotKind::Oval:
        p.setPen(QPen(color, 0, penStyle(plot.lineStyle)));
        p.setBrush(fill);
        p.drawEllipse(QRectF(a, b).normalized());
        p.setBrush(Qt::NoBrush);
        break;
    case ui::PlotKind::Text: {
        // The text's top left corner sits at its point.
        p.save();
        p.setFont(plotFont(plot.font));
        QString text = toQt(plot.text);
        // Measured in the plot's own font, so the fill covers exactly the text.
        QRectF box = QFontMetricsF(p.font()).boundingRect(text);
        box.moveTopLeft(a);
        if (!plot.transparentFill) p.fillRect(box, toColor(plot.fillColor));
        p.setPen(color);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
        p.restore();
        break;
    }
    default:
        break;
    }
}

void paintCursor(QPainter& p, const ui::Cursor& c, const GraphFrame& f) {
    // A cursor without finite coordinates is not drawn at all.
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
    QPointF at(f.px(c.x), f.py(c.y));
    QColor color = toColor(c.color);
    p.setPen(QPen(color, 0));
    const QRectF& a = f.area;
    // A long cross spans the plot area as the grid lines do (the zoom
    // cursors); a short one is a bold cross of its own size (the data
    // cursors), so that the two kinds never look alike.
    if (c.crossHairStyle == ui::VAL_SHORT_CROSS) {
        p.setPen(QPen(color, 2));
        const double arm = kShortCrossArm;
        p.drawLine(at - QPointF(arm, 0), at + QPointF(arm, 0));
        p.drawLine(at - QPointF(0, arm), at + QPointF(0, arm));
        // Back to a thin pen for the lines and marker that follow.
        p.setPen(QPen(color, 0));
    }
    const bool longCross = c.crossHairStyle == ui::VAL_LONG_CROSS;
    bool vertical = c.crossHairStyle == ui::VAL_VERTICAL_LINE || longCross;
    bool horizontal = c.crossHairStyle == ui::VAL_HORIZONTAL_LINE || longCross;
    if (vertical) p.drawLine(QPointF(at.x(), a.top()), QPointF(at.x(), a.bottom()));
    if (horizontal) p.drawLine(QPointF(a.left(), at.y()), QPointF(a.right(), at.y()));
    if (c.pointStyle != ui::VAL_NO_POINT) paintMarker(p, at, c.pointStyle, color);
}

}  // namespace

void paintMarker(QPainter& p, QPointF at, int style, const QColor& color) {
    // Every marker fits a 6 × 6 px box around its point.
    const double r = 3;
    QRectF box(at - QPointF(r, r), at + QPointF(r, r));
    p.setPen(QPen(color, 0, style == ui::VAL_DOTTED_EMPTY_SQUARE ? Qt::DotLine : Qt::SolidLine));
    p.setBrush(Qt::NoBrush);
    switch (style) {
    case ui::VAL_SOLID_CIRCLE:
        p.setBrush(color);
        p.drawEllipse(box);
        break;
    case ui::VAL_EMPTY_CIRCLE:
        p.drawEllipse(box);
        break;
    case ui::VAL_SMALL_CROSS:
        p.drawLine(at - QPointF(r, 0), at + QPointF(r, 0));
        p.drawLine(at - QPointF(0, r), at + QPointF(0, r));
        break;
    case ui::VAL_SOLID_SQUARE:
        p.fillRect(box, color);
        break;
    default:
        // Every other style, the dotted empty square included, draws an empty square.
        p.drawRect(box);
        break;
    }
    // Cleared so that shapes drawn after a solid circle are not filled.
    p.setBrush(Qt::NoBrush);
}

void paintGraph(QPainter& p, const ui::Control& c, QSizeF size) {
    const ui::Graph& g = c.graph;
    p.save();
    const QFont font = graphFont();
    p.setFont(font);
    // The grey shows wherever the plot area does not cover.
    p.fillRect(QRectF(QPointF(0, 0), size), QColor(236, 236, 236));
    const GraphLayout layout = layoutGraph(c, size, font);
    const GraphFrame& f = layout.frame;
    p.fillRect(f.area, toColor(g.color));
    if (!layout.title.text.isEmpty()) {
        QFont bold = font;
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(Qt::black);
        p.drawText(layout.title.box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, layout.title.text);
        p.setFont(font);
    }
    paintAxes(p, g, layout);
    // The frame goes under the data, so values on the axis limits stay visible.
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(f.area);
    // One pixel beyond the area, so that a trace lying on an axis limit is not cut in half.
    p.setClipRect(f.area.adjusted(-1, -1, 1, 1));
    for (const auto& plot : g.plots) {
        if (plot.y)
            paintTrace(p, plot, f);
        else
            paintShape(p, plot, f);
    }
    // At most four cursors, and fewer when numCursors is smaller; a negative count draws none.
    for (int i = 0; i < std::min(g.numCursors, 4); ++i) paintCursor(p, g.cursors[static_cast<size_t>(i)], f);
    p.restore();
}

}  // namespace gui
