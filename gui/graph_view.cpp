#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/graph_frame.h"
#include "gui/graph_painter.h"
#include "gui/ui_thread.h"
#include "gui/views.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/cursors.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/user_input.h"

namespace gui {

// Draws the last snapshot; a left press in the plot area takes the cursor
// under the mouse (or the active one) and drags it, as the model's
// value-changed events while moving and a commit on release.
class GraphWidget : public QWidget {
public:
    GraphWidget(GraphView& view, QWidget* parent) : QWidget(parent), view_(view) {
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }
    void show(const ui::Control& c) {
        c_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paintGraph(p, c_, size());
        reportArea();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        setFocus();
        report(e->position(), true);
        GraphFrame f = graphFrame(c_, size());
        if (c_.graph.numCursors < 1 || !f.area.adjusted(-3, -3, 3, 3).contains(e->position())) return;
        dragging_ = nearestCursor(f, e->position());
        InputScope scope(view_.context());
        if (dragging_ != c_.graph.activeCursor) ui::SetActiveGraphCursor(view_.panel(), view_.control(), dragging_);
        drag(f, e->position(), false);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        report(e->position(), (e->buttons() & Qt::LeftButton) != 0);
        if (!dragging_) return;
        InputScope scope(view_.context());
        drag(graphFrame(c_, size()), e->position(), false);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        report(e->position(), false);
        if (e->button() != Qt::LeftButton || !dragging_) return;
        InputScope scope(view_.context());
        drag(graphFrame(c_, size()), e->position(), true);
        dragging_ = 0;
        view_.context().noteCommit(view_.panel(), view_.control());
    }
    void keyPressEvent(QKeyEvent* e) override {
        int key = modelKey(e->key(), e->modifiers(), e->text());
        if (!key) return QWidget::keyPressEvent(e);
        InputScope scope(view_.context());
        ui::userPressKey(view_.panel(), view_.control(), key);
    }

private:
    // The model learns where the laid-out plot area is, in the same pixels as
    // the mouse positions, for the program's own mapping of the mouse to data.
    void reportArea() {
        if (c_.graph.plotAreaSet) return;
        const QRectF a = graphFrame(c_, size()).area;
        ui::Rect r;
        r.left = static_cast<int>(std::lround(a.left()));
        r.top = static_cast<int>(std::lround(a.top()));
        r.width = static_cast<int>(std::lround(a.width()));
        r.height = static_cast<int>(std::lround(a.height()));
        const ui::Rect& known = c_.graph.plotArea;
        if (r.left == known.left && r.top == known.top && r.width == known.width && r.height == known.height) return;
        c_.graph.plotArea = r;
        ui::reportPlotArea(view_.panel(), view_.control(), r);
    }

    // The mouse in panel coordinates of the model's placement of the control.
    void report(QPointF at, bool leftDown) {
        ui::setMousePosition(view_.panel(), c_.rect.left + static_cast<int>(std::lround(at.x())),
                             c_.rect.top + static_cast<int>(std::lround(at.y())), leftDown, false);
    }

    // How far a click is from what a cursor draws. A data cursor's short
    // cross is taken at its centre only: its arms lie along a flat curve,
    // where a click means "move the active cursor here".
    static double distanceTo(const ui::Cursor& cur, double dx, double dy) {
        switch (cur.crossHairStyle) {
        case ui::VAL_VERTICAL_LINE:
            return dx;
        case ui::VAL_HORIZONTAL_LINE:
            return dy;
        case ui::VAL_LONG_CROSS:
            return std::min(dx, dy);
        default:
            return std::hypot(dx, dy);
        }
    }

    // The cursor a click takes: the one it is on, the active one where it is
    // on several or on none.
    int nearestCursor(const GraphFrame& f, QPointF at) const {
        const int active = c_.graph.activeCursor;
        int best = active;
        double bestDistance = 8;
        for (int i = 0; i < std::min(c_.graph.numCursors, 4); ++i) {
            const ui::Cursor& cur = c_.graph.cursors[static_cast<size_t>(i)];
            // A cursor drawn as nothing is switched off: a click never takes it.
            if (cur.crossHairStyle == ui::VAL_NO_CROSS && cur.pointStyle == ui::VAL_NO_POINT) continue;
            const double d = distanceTo(cur, std::fabs(f.px(cur.x) - at.x()), std::fabs(f.py(cur.y) - at.y()));
            if (d < bestDistance || (d == bestDistance && i + 1 == active)) {
                bestDistance = d;
                best = i + 1;
            }
        }
        return best;
    }

    void drag(const GraphFrame& f, QPointF at, bool released) {
        double x = std::clamp(f.dataX(at.x()), f.xmin, f.xmax);
        double y = std::clamp(f.dataY(at.y()), f.ymin, f.ymax);
        ui::userDragCursor(view_.panel(), view_.control(), dragging_, x, y, released);
    }

    GraphView& view_;
    ui::Control c_;
    int dragging_ = 0;
};

GraphView::GraphView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), graph_(new GraphWidget(*this, parent)) {
    watchCommonInput(*this, graph_);
}

QWidget* GraphView::widget() { return graph_; }

void GraphView::refresh(const ui::Control& c) {
    requireUiThread();
    graph_->show(c);
}

}  // namespace gui
