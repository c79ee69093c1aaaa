#include "gui/list_label.h"

#include <QFontMetricsF>
#include <vector>

#include "gui/colors.h"
#include "gui/text.h"
#include "platform/ui/label_escapes.h"

namespace gui {
namespace {

constexpr double kColumnGap = 6;

// Where the next column to the right of run i begins; the row's end when none does.
double nextColumnStart(const std::vector<ui::LabelRun>& runs, size_t i, const QRectF& row) {
    for (size_t j = i + 1; j < runs.size(); ++j)
        if (runs[j].column >= 0 && runs[j].column != runs[i].column && runs[j].align != 'c')
            return row.left() + runs[j].column;
    return row.right();
}

}  // namespace

void paintListLabel(QPainter& p, const QRectF& row, const std::string& label, const QColor& textColor) {
    std::vector<ui::LabelRun> runs;
    if (ui::parseLabel(label, runs) != 0) runs = {ui::LabelRun{label}};
    QFontMetricsF fm(p.font());
    double x = row.left() + 2;
    double baseline = row.top() + (row.height() + fm.ascent() - fm.descent()) / 2;
    int previousColumn = -1;
    for (size_t i = 0; i < runs.size(); ++i) {
        const ui::LabelRun& run = runs[i];
        QString text = toQt(run.text);
        double width = fm.horizontalAdvance(text);
        // A colour escape splits a run without starting a new column.
        if (run.column >= 0 && run.column != previousColumn) {
            x = row.left() + run.column;
            if (run.align == 'c') x -= width / 2;
        }
        previousColumn = run.column;
        // A text longer than its column (a long path) is shortened in its
        // middle rather than drawn over the next column.
        const double room = nextColumnStart(runs, i, row) - kColumnGap - x;
        if (width > room && run.align != 'c') {
            text = fm.elidedText(text, Qt::ElideMiddle, std::max(0.0, room));
            width = fm.horizontalAdvance(text);
        }
        p.setPen(run.color >= 0 ? toColor(run.color) : textColor);
        p.drawText(QPointF(x, baseline), text);
        x += width;
    }
}

}  // namespace gui
