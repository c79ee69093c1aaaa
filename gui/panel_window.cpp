#include "gui/panel_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <functional>

#include "gui/menu_view.h"
#include "gui/text.h"
#include "gui/ui_thread.h"
#include "gui/window_placement.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"

namespace gui {
namespace {

constexpr int kFlowHeight = 640;

// The panel's content area: re-arranges its controls when it is resized.
class PanelContent : public QWidget {
public:
    PanelContent(QWidget* parent, std::function<void()> resized) : QWidget(parent), resized_(std::move(resized)) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        resized_();
    }

private:
    std::function<void()> resized_;
};

}  // namespace

PanelWindow::PanelWindow(ViewContext& context, const ui::Panel& panel)
    : QWidget(nullptr, Qt::Window),
      context_(context),
      handle_(panel.handle),
      layout_(new QVBoxLayout(this)),
      scroll_(new QScrollArea(this)),
      content_(new PanelContent(nullptr, [this] { arrange(); })) {
    requireUiThread();
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(content_);
    layout_->addWidget(scroll_);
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
    // Esc on a dialog is its Cancel (or Close); a main window, which has the
    // menu bar, is never closed by it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    QObject::connect(escape, &QShortcut::activated, this, [this] {
        auto shown = ui::snapshotPanel(handle_);
        if (!shown || shown->menuBar) return;
        InputScope scope(context_);
        int pressed = 0;
        if (ui::userEscape(handle_, pressed) == 0 && pressed) context_.noteCommit(handle_, pressed);
    });
}

PanelWindow::~PanelWindow() {
    views_.clear();
    // A tab sheet's content lives in another panel's tab page.
    if (content_ && sheet_) delete content_.data();
}

void PanelWindow::refreshAll() {
    requireUiThread();
    auto panel = ui::snapshotPanel(handle_);
    if (!panel) return;
    setWindowTitle(toQt(panel->title));
    for (const auto& [number, c] : panel->controls) showControl(c);
    place();
}

void PanelWindow::refreshControl(int control) { refreshControls({control}); }

void PanelWindow::refreshControls(const std::vector<int>& controls) {
    requireUiThread();
    bool shown = false;
    for (int control : controls) {
        auto c = ui::snapshotControl(handle_, control);
        if (!c) continue;
        showControl(*c);
        shown = true;
    }
    // Texts, items and visibility all bear on where everything goes: laid
    // out once for all of them, since a layout costs far more than a control.
    if (shown) place();
}

void PanelWindow::showControl(const ui::Control& c) {
    auto it = views_.find(c.number);
    if (it == views_.end()) return;
    if (auto kind = kinds_.find(c.number); kind != kinds_.end() && kind->second != c.kind) {
        // A canvas turned into a tab control: it gets the widget of its new kind.
        delete it->second->widget();
        it->second = createControlView(context_, handle_, c, content_);
        it->second->widget()->show();
    }
    ControlView& view = *it->second;
    view.refresh(c);
    QWidget* w = view.widget();
    w->setEnabled(!c.dimmed);
    const bool shown = c.visible && c.kind != ui::CtrlKind::Timer;
    w->setVisible(shown);
    rects_[c.number] = c.rect;
    kinds_[c.number] = c.kind;
    fixedWidth_[c.number] = c.fixedWidth;
    shown_[c.number] = shown;
    hasLabel_[c.number] = !c.label.empty() && labels_.count(c.number);
    if (auto l = labels_.find(c.number); l != labels_.end()) {
        l->second->setText(toQt(c.label));
        l->second->setVisible(shown && !c.label.empty());
        l->second->setEnabled(!c.dimmed);
    }
}

namespace {

// The width a control's own text needs, for the kinds whose text is set by
// the resource or the language (values are the model's business), and
// for column text in a text box its widest line.
int wantedWidth(ui::CtrlKind kind, bool fixedWidth, QWidget* w) {
    using K = ui::CtrlKind;
    switch (kind) {
    case K::CommandButton:
    case K::Toggle:
        if (auto* b = qobject_cast<QPushButton*>(w)) return b->fontMetrics().horizontalAdvance(b->text()) + 16;
        return 0;
    case K::BinarySwitch:
    case K::TextMessage:
        return w->sizeHint().width();
    case K::TextBox:
        if (auto* box = qobject_cast<QPlainTextEdit*>(w); box && fixedWidth) {
            // Column text is read across: the box holds its widest line beside its scroll bar.
            const QFontMetrics fm(box->font());
            int text = 0;
            for (const QString& line : box->toPlainText().split('\n'))
                text = std::max(text, fm.horizontalAdvance(line));
            const int margin = static_cast<int>(std::ceil(2 * box->document()->documentMargin()));
            return text + margin + 2 * box->frameWidth() +
                   box->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, box) + 2;
        }
        return 0;
    case K::Ring:
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            int text = 0;
            for (int i = 0; i < combo->count(); ++i)
                text = std::max(text, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
            QStyleOptionComboBox option;
            option.initFrom(combo);
            return combo->style()
                ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, combo->fontMetrics().height()), combo)
                .width();
        }
        return 0;
    default:
        return 0;
    }
}

bool stretches(ui::CtrlKind kind) {
    using K = ui::CtrlKind;
    return kind == K::Graph || kind == K::ListBox || kind == K::Checklist || kind == K::TextBox;
}

}  // namespace

void PanelWindow::place() {
    items_.clear();
    placed_.clear();
    int x = 10, y = 10, column = 0;
    for (auto& [number, view] : views_) {
        QWidget* w = view->widget();
        if (!shown_[number]) continue;
        const ui::Rect& r = rects_[number];
        LayoutItem item;
        item.rect = QRect(r.left, r.top, std::max(r.width, 1), std::max(r.height, 1));
        if (kinds_[number] == ui::CtrlKind::Tab) item.minimum = w->minimumSizeHint();
        if (hasLabel_[number]) item.label = labels_[number]->sizeHint();
        item.wantedWidth = wantedWidth(kinds_[number], fixedWidth_[number], w);
        item.stretches = stretches(kinds_[number]);
        if (automatic_) {
            const int labelHeight = item.label.height();
            if (y > 10 && y + labelHeight + item.rect.height() > kFlowHeight) {
                x += column + 16;
                y = 10;
                column = 0;
            }
            item.rect.moveTo(x, y + labelHeight);
            y += labelHeight + item.rect.height() + 8;
            column = std::max(column, std::max(item.rect.width(), item.label.width()));
        }
        items_.push_back(item);
        placed_.push_back(number);
    }
    placement_ = layoutPanel(items_);
    if (content_) content_->setMinimumSize(placement_.size.width(), leastHeight(items_, placement_));
    // A content that needs more room than before widens the window, as far as the screen allows.
    const QSize grown = placement_.size - natural_;
    natural_ = placement_.size;
    if (sized_ && !sheet_ && !isMaximized() && (grown.width() > 0 || grown.height() > 0)) {
        const QSize wider = size() + grown.expandedTo(QSize(0, 0));
        resize(wider.boundedTo(fittingSize().expandedTo(size())));
    }
    arrange();
}

QSize PanelWindow::fittingSize() const {
    // Room for the window manager's frame and title bar, which are not known before the first show.
    constexpr int kFrameWidth = 8, kFrameHeight = 36;
    const int bar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    QSize wanted = natural_ + QSize(0, bar);
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown) return wanted;
    const QSize room = shown->availableGeometry().size() - QSize(kFrameWidth, kFrameHeight);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A content that scrolls one way needs room for the scroll bar the other way.
    if (wanted.width() > room.width()) wanted.rheight() += scrollBar;
    if (wanted.height() > room.height()) wanted.rwidth() += scrollBar;
    return wanted.boundedTo(room);
}

QWidget* PanelWindow::takeContentAsSheet() {
    requireUiThread();
    if (!sheet_ && content_) {
        scroll_->takeWidget();
        sheet_ = true;
    }
    return content_;
}

void PanelWindow::showEvent(QShowEvent* event) {
    if (!sized_ && !sheet_) {
        sized_ = true;
        resize(fittingSize());
        placeOnOpening(*this, size());
    }
    QWidget::showEvent(event);
}

void PanelWindow::arrange() {
    if (!content_) return;
    const PanelLayout shown = grownLayout(items_, placement_, content_->size());
    for (size_t i = 0; i < placed_.size(); ++i) {
        const int number = placed_[i];
        views_[number]->widget()->setGeometry(shown.controls[i]);
        if (auto l = labels_.find(number); l != labels_.end() && !shown.labels[i].isNull())
            l->second->setGeometry(shown.labels[i]);
    }
}

void PanelWindow::rebuildMenuBar() {
    requireUiThread();
    auto panel = ui::snapshotPanel(handle_);
    std::optional<ui::MenuBar> bar;
    if (panel && panel->menuBar) bar = ui::snapshotMenuBar(panel->menuBar);
    // The old bar may hold the very item being handled now (a command that
    // waits serves the model's changes meanwhile): Qt still uses its menu
    // once the command returns.
    if (menuBar_) {
        menuBar_->hide();
        context_.retire(menuBar_);
        menuBar_ = nullptr;
    }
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
    requireUiThread();
    // A point on a control keeps its place on that control.
    QPoint at = QPoint(left, top) + placement_.shift;
    for (size_t i = 0; i < placed_.size(); ++i) {
        const QRect& model = items_[i].rect;
        if (model.contains(left, top) && !automatic_) {
            at = views_.at(placed_[i])->widget()->pos() + QPoint(left, top) - model.topLeft();
            break;
        }
    }
    return content_ ? content_->mapToGlobal(at) : mapToGlobal(at);
}

void PanelWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto shown = enter && !(event->modifiers() & ~Qt::KeypadModifier) ? ui::snapshotPanel(handle_) : std::nullopt;
    // A main window, which has the menu bar, has no OK.
    if (!shown || shown->menuBar) return QWidget::keyPressEvent(event);
    // Fields have committed what was typed and passed Return on; text boxes
    // and lists keep it. A command button holding the keyboard is the one
    // Return presses, as on any desktop.
    auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
    if (button && !button->isCheckable() && isAncestorOf(button)) return button->click();
    InputScope scope(context_);
    int pressed = 0;
    if (ui::userReturn(handle_, pressed) == 0 && pressed) context_.noteCommit(handle_, pressed);
}

void PanelWindow::closeEvent(QCloseEvent* event) {
    // The panel's callback decides; it hides or discards the panel itself.
    event->ignore();
    InputScope scope(context_);
    ui::userClosePanel(handle_);
}

}  // namespace gui
