/*
 * Gives every control view the input handling all kinds share, and a way to redraw from the model.
 * CommonInput filters the widget's events (and a scroll area's viewport's): focus-in and right
 * clicks go to the model's user-input calls inside an InputScope, so that callbacks run while the
 * host holds back deleting windows. reload re-reads a snapshot after an input the model may veto.
 */
#include "gui/control_view.h"
#include "gui/ui_thread.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>

#include "platform/ui/user_input.h"
#include "platform/ui/view.h"

namespace gui {

void ControlView::reload() {
    requireUiThread();
    // A control the model returns no snapshot for stays as last drawn.
    if (auto c = ui::snapshotControl(panel_, control_)) refresh(*c);
}

namespace {

class CommonInput : public QObject {
public:
    CommonInput(ControlView& view, ViewContext& context, QObject* parent)
        : QObject(parent), view_(view), context_(context) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            InputScope scope(context_);
            ui::userMoveFocus(view_.panel(), view_.control());
            // Returning false lets the widget still take the focus.
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::RightButton) return false;
            auto c = ui::snapshotControl(view_.panel(), view_.control());
            // The click is swallowed when the model no longer has the control.
            if (!c) return true;
            // Panel coordinates as the model places the control, so that the
            // model's own geometry of the control gives the local position back.
            const QPoint global = mouse->globalPosition().toPoint();
            QPoint local = view_.widget()->mapFromGlobal(global);
            // The click in model panel coordinates: the control's model top-left plus the
            // widget-local point.
            int top = c->rect.top + local.y(), left = c->rect.left + local.x();
            // A line the model has dropped since it was drawn is no target.
            const int row = view_.rowAt(global, *c);
            if (row == ControlView::kGoneRow) {
                // The line is redrawn away and the click is swallowed.
                view_.refresh(*c);
                return true;
            }
            InputScope scope(context_);
            // The host learns the screen point before the model's callbacks run.
            context_.noteRightClick(view_.panel(), top, left, global);
            if (row >= 0) {
                ui::userRightClickItem(view_.panel(), view_.control(), row, top, left);
                // The right click on a row may change the list, so it is read again.
                view_.reload();
            } else {
                ui::userRightClick(view_.panel(), view_.control(), top, left);
            }
            return true;
        }
        (void)watched;
        return false;
    }

private:
    ControlView& view_;
    ViewContext& context_;
};

}  // namespace

void watchCommonInput(ControlView& view, QWidget* target) {
    requireUiThread();
    // The filter is parented to target and goes away with it.
    auto* filter = new CommonInput(view, view.context(), target);
    target->installEventFilter(filter);
    // Mouse presses on a scroll area arrive at its viewport, not at the area.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) area->viewport()->installEventFilter(filter);
}

}  // namespace gui
