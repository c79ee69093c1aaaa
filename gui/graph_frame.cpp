#include "gui/graph_frame.h"

#include "platform/ui/graph_attributes.h"

namespace gui {

GraphFrame graphFrame(const ui::Control& c, QSizeF size) {
    const ui::Graph& g = c.graph;
    GraphFrame f;
    const ui::Rect& pa = g.plotArea;
    double w = c.rect.width > 0 ? c.rect.width : size.width();
    double h = c.rect.height > 0 ? c.rect.height : size.height();
    bool fits = pa.left >= 0 && pa.top >= 0 && pa.width > 0 && pa.height > 0 &&
                pa.left + pa.width <= w && pa.top + pa.height <= h;
    if (fits) {
        double sx = size.width() / w, sy = size.height() / h;
        f.area = QRectF(pa.left * sx, pa.top * sy, pa.width * sx, pa.height * sy);
    } else {
        f.area = QRectF(QPointF(48, 22), QPointF(size.width() - 12, size.height() - 36));
        if (f.area.width() < 4 || f.area.height() < 4) f.area = QRectF(QPointF(0, 0), size);
    }
    ui::detail::actualRange(g, true, f.xmin, f.xmax);
    ui::detail::actualRange(g, false, f.ymin, f.ymax);
    if (!(f.xmax > f.xmin)) f.xmax = f.xmin + 1;
    if (!(f.ymax > f.ymin)) f.ymax = f.ymin + 1;
    return f;
}

}  // namespace gui
