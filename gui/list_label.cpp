#include "gui/list_label.h"

#include <QFontMetricsF>
#include <vector>

#include "gui/colors.h"
#include "gui/text.h"
#include "platform/ui/label_escapes.h"

namespace gui {

void paintListLabel(QPainter& p, const QRectF& row, const std::string& label, const QColor& textColor) {
    std::vector<ui::LabelRun> runs;
    if (ui::parseLabel(label, runs) != 0) runs = {ui::LabelRun{label}};
    QFontMetricsF fm(p.font());
    double x = row.left() + 2;
    double baseline = row.top() + (row.height() + fm.ascent() - fm.descent()) / 2;
    int previousColumn = -1;
    for (const auto& run : runs) {
        QString text = toQt(run.text);
        double width = fm.horizontalAdvance(text);
        // A colour escape splits a run without starting a new column.
        if (run.column >= 0 && run.column != previousColumn) {
            x = row.left() + run.column;
            if (run.align == 'c') x -= width / 2;
        }
        previousColumn = run.column;
        p.setPen(run.color >= 0 ? toColor(run.color) : textColor);
        p.drawText(QPointF(x, baseline), text);
        x += width;
    }
}

}  // namespace gui
