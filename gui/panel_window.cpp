#include "gui/panel_window.h"

#include <QCloseEvent>
#include <algorithm>

#include "gui/menu_view.h"
#include "gui/text.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"

namespace gui {
namespace {

constexpr int kLabelHeight = 18;
constexpr int kFlowHeight = 640;

}  // namespace

PanelWindow::PanelWindow(ViewContext& context, const ui::Panel& panel)
    : QWidget(nullptr, Qt::Window), context_(context), handle_(panel.handle), layout_(new QVBoxLayout(this)),
      content_(new QWidget(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(content_);
    automatic_ = std::all_of(panel.controls.begin(), panel.controls.end(),
                             [](const auto& kv) { return kv.second.rect.top == 0 && kv.second.rect.left == 0; });
    for (const auto& [number, c] : panel.controls) {
        auto view = createControlView(context_, handle_, c, content_);
        if (!view->ownsLabel()) {
            auto* label = new QLabel(content_);
            label->setTextFormat(Qt::PlainText);
            labels_[number] = label;
        }
        views_[number] = std::move(view);
    }
    refreshAll();
    rebuildMenuBar();
}

PanelWindow::~PanelWindow() {
    views_.clear();
    // A tab sheet's content lives in another panel's tab page.
    if (content_ && content_->parent() != this) delete content_.data();
}

void PanelWindow::refreshAll() {
    auto panel = ui::snapshotPanel(handle_);
    if (!panel) return;
    setWindowTitle(toQt(panel->title));
    for (const auto& [number, c] : panel->controls) showControl(c);
    place();
}

void PanelWindow::refreshControl(int control) {
    auto c = ui::snapshotControl(handle_, control);
    if (!c) return;
    if (showControl(*c)) place();
}

bool PanelWindow::showControl(const ui::Control& c) {
    auto it = views_.find(c.number);
    if (it == views_.end()) return false;
    const ui::Rect before = rects_[c.number];
    const bool labelBefore = hasLabel_[c.number];
    bool placeAgain = false;
    if (auto kind = kinds_.find(c.number); kind != kinds_.end() && kind->second != c.kind) {
        placeAgain = true;
        // A canvas turned into a tab control: it gets the widget of its new kind.
        delete it->second->widget();
        it->second = createControlView(context_, handle_, c, content_);
        it->second->widget()->show();
    }
    ControlView& view = *it->second;
    view.refresh(c);
    QWidget* w = view.widget();
    w->setEnabled(!c.dimmed);
    bool shown = c.visible && c.kind != ui::CtrlKind::Timer;
    w->setVisible(shown);
    rects_[c.number] = c.rect;
    kinds_[c.number] = c.kind;
    hasLabel_[c.number] = !c.label.empty() && labels_.count(c.number);
    if (auto l = labels_.find(c.number); l != labels_.end()) {
        l->second->setText(toQt(c.label));
        l->second->setVisible(shown && !c.label.empty());
        l->second->setEnabled(!c.dimmed);
    }
    return placeAgain || labelBefore != hasLabel_[c.number] || before.top != c.rect.top ||
           before.left != c.rect.left || before.width != c.rect.width || before.height != c.rect.height;
}

void PanelWindow::place() {
    int x = 10, y = 10, column = 0, right = 0, bottom = 0;
    for (auto& [number, view] : views_) {
        const ui::Rect& r = rects_[number];
        if (kinds_[number] == ui::CtrlKind::Timer) continue;
        int w = std::max(r.width, 1), h = std::max(r.height, 1);
        int labelHeight = hasLabel_[number] ? kLabelHeight : 0;
        int left = r.left, top = r.top;
        if (automatic_) {
            if (y > 10 && y + labelHeight + h > kFlowHeight) {
                x += column + 16;
                y = 10;
                column = 0;
            }
            left = x;
            top = y + labelHeight;
            y += labelHeight + h + 8;
            column = std::max(column, w);
        }
        view->widget()->setGeometry(left, top, w, h);
        if (auto l = labels_.find(number); l != labels_.end())
            l->second->setGeometry(left, std::max(0, top - kLabelHeight), std::max(w, 160), kLabelHeight);
        right = std::max(right, left + std::max(w, 160));
        bottom = std::max(bottom, top + h);
    }
    if (content_) content_->setMinimumSize(right + 10, bottom + 10);
}

void PanelWindow::rebuildMenuBar() {
    auto panel = ui::snapshotPanel(handle_);
    std::optional<ui::MenuBar> bar;
    if (panel && panel->menuBar) bar = ui::snapshotMenuBar(panel->menuBar);
    delete menuBar_;
    menuBar_ = nullptr;
    if (!bar) {
        layout_->setMenuBar(nullptr);
        return;
    }
    menuBar_ = new QMenuBar(this);
    fillMenuBar(*menuBar_, *bar, handle_, context_);
    layout_->setMenuBar(menuBar_);
}

ControlView* PanelWindow::view(int control) const {
    auto it = views_.find(control);
    return it == views_.end() ? nullptr : it->second.get();
}

QWidget* PanelWindow::controlWidget(int control) const {
    ControlView* v = view(control);
    return v ? v->widget() : nullptr;
}

QLabel* PanelWindow::labelWidget(int control) const {
    auto it = labels_.find(control);
    return it == labels_.end() ? nullptr : it->second;
}

QPoint PanelWindow::panelToGlobal(int top, int left) const {
    return content_ ? content_->mapToGlobal(QPoint(left, top)) : mapToGlobal(QPoint(left, top));
}

void PanelWindow::closeEvent(QCloseEvent* event) {
    // The panel's callback decides; it hides or discards the panel itself.
    event->ignore();
    InputScope scope(context_);
    ui::userClosePanel(handle_);
}

}  // namespace gui
