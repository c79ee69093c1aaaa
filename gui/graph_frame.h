#pragma once
// Where the parts of a graph lie in a drawing of a given size: the plot area
// and the mapping between data values and pixels inside it, the title, the
// tick labels and the axis names.
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "platform/ui/model_types.h"

namespace gui {

struct GraphFrame {
    QRectF area;  // the plot area, in pixels of the drawing
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;

    double px(double x) const { return area.left() + (x - xmin) * area.width() / (xmax - xmin); }
    double py(double y) const { return area.bottom() - (y - ymin) * area.height() / (ymax - ymin); }
    double dataX(double px) const { return xmin + (px - area.left()) * (xmax - xmin) / area.width(); }
    double dataY(double py) const { return ymax - (py - area.top()) * (ymax - ymin) / area.height(); }
};

struct PlacedText {
    QString text;
    QRectF box;  // where the text goes, one line high (a title or Y name broken in two: two lines)
};

struct GraphLayout {
    GraphFrame frame;
    PlacedText title;                  // empty text: none
    std::vector<double> xGrid, yGrid;  // data values with a grid line
    std::vector<PlacedText> xLabels, yLabels;
    PlacedText xName;
    PlacedText yName;  // box before turning: its centre is where the turned name is centred
};

// The graph's text font, sized in pixels so that a drawing measures and
// draws it alike on any device: the application font at the screen's
// resolution, graphDpi().
QFont graphFont();
double graphDpi();

// The layout of a graph control drawn at size with font. The plot area is
// the drawing less the room of the title, the tick labels and the axis
// names (square, and centred, when both axes show one range about the
// origin: a plane diagram keeps one scale), unless the program set an area that fits the
// control: then that one, scaled from the control's size to the drawing.
GraphLayout layoutGraph(const ui::Control& graph, QSizeF size, const QFont& font);

// The frame alone, in graphFont().
GraphFrame graphFrame(const ui::Control& graph, QSizeF size);

}  // namespace gui
