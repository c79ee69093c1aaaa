#pragma once
// Where a graph's plot area lies in a drawing of a given size, and the
// mapping between data values and pixels inside it.
#include <QRectF>
#include <QSizeF>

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

// The frame of a graph control drawn at size: the model's plot area scaled
// from the control's own size, or a margin layout when that area does not
// fit the control.
GraphFrame graphFrame(const ui::Control& graph, QSizeF size);

}  // namespace gui
