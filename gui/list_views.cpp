/*
 * Shows lists, checklists and rings from model snapshots, and sends the user's clicks, checks,
 * double-clicks and keys to the model as indices of its items. Each view keeps shown_, the items
 * as last drawn. modelIndexOfShown maps a widget row to the model's current index, so a click
 * still reaches the item the user saw even if the model has changed since. RowPainter draws each
 * row from data roles that ListView::refresh stores, and HeadingBar draws column headings with the
 * same label painter. After input the views reload, so the widget follows the model rather than
 * its own state.
 */
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

#include "gui/list_label.h"
#include "gui/text.h"
#include "gui/ui_thread.h"
#include "gui/views.h"
#include "platform/ui/label_escapes.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"

namespace gui {
namespace {

// Item data roles written by ListView::refresh and read by RowPainter: the raw label bytes with
// their escapes, whether the item is checked, and whether it is the model's current item.
constexpr int kLabelRole = Qt::UserRole;
constexpr int kCheckedRole = Qt::UserRole + 1;
constexpr int kCurrentRole = Qt::UserRole + 2;
// Width of the check box column at the left of each row. Presses left of it check the item, and
// both labels and headings start after it.
constexpr int kCheckWidth = 18;

// Built from pointer and size, so every byte of the label is kept, escape bytes and zeros
// included.
QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Draws one row: a fill when it is the current item, a check box with an optional tick for
// checklists, then the label with its escapes in black.
class RowPainter : public QStyledItemDelegate {
public:
    RowPainter(bool checks, QObject* parent) : QStyledItemDelegate(parent), checks_(checks) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QRectF row = option.rect;
        p->save();
        p->setFont(option.font);
        // The fill is the only mark of the current item, since ItemList switches its own selection
        // off.
        if (index.data(kCurrentRole).toBool()) p->fillRect(row, QColor(200, 220, 255));
        if (checks_) {
            QRectF box(row.left() + 3, row.center().y() - 6, 12, 12);
            p->setPen(Qt::black);
            p->setBrush(Qt::white);
            p->drawRect(box);
            if (index.data(kCheckedRole).toBool()) {
                p->drawLine(box.topLeft() + QPointF(2, 6), box.topLeft() + QPointF(5, 10));
                p->drawLine(box.topLeft() + QPointF(5, 10), box.topLeft() + QPointF(10, 2));
            }
            row.setLeft(row.left() + kCheckWidth);
        }
        // The label comes from the byte role rather than the item's text, which holds the label
        // with its escapes removed.
        QByteArray label = index.data(kLabelRole).toByteArray();
        paintListLabel(*p, row, std::string(label.constData(), static_cast<size_t>(label.size())), Qt::black);
        p->restore();
    }

private:
    bool checks_;
};

}  // namespace

// Returns the index in now of the item drawn at row of shown, or -1 when row is out of range or
// that item is no longer in now. Items are equal when both label and value match. The row itself
// is kept when now has the same item there and every row above it is unchanged. Example: shown
// A,B,A with row 2 and now B,A,A; the rows above differ, the seen A has one equal above it, so the
// second A in now, index 2, is returned.
int modelIndexOfShown(const std::vector<ui::ListItem>& shown, int row, const std::vector<ui::ListItem>& now) {
    if (row < 0 || row >= static_cast<int>(shown.size())) return -1;
    auto same = [](const ui::ListItem& a, const ui::ListItem& b) { return a.label == b.label && a.value == b.value; };
    const ui::ListItem& seen = shown[static_cast<size_t>(row)];
    if (row < static_cast<int>(now.size()) && same(now[static_cast<size_t>(row)], seen) &&
        std::equal(shown.begin(), shown.begin() + row, now.begin(), same))
        return row;
    // The model changed since the rows were drawn: the same item, counted
    // among its equals from the top.
    int rank = static_cast<int>(
        std::count_if(shown.begin(), shown.begin() + row, [&](const ui::ListItem& i) { return same(i, seen); }));
    // rank counts down only on matches, so the match after rank earlier equals is returned; when
    // now has fewer matches, -1 follows.
    for (size_t i = 0; i < now.size(); ++i)
        if (same(now[i], seen) && rank-- == 0) return static_cast<int>(i);
    return -1;
}

// Column headings over the rows, drawn with the rows' own column escapes so
// that each heading stands over its column.
class HeadingBar : public QWidget {
public:
    HeadingBar(bool checks, QWidget* parent) : QWidget(parent), checks_(checks) {}
    void setHeading(const std::string& heading) {
        heading_ = heading;
        update();
    }

protected:
    // A button-coloured bar with a line along its bottom, then the heading in bold, shifted past
    // the check column as the rows are.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().bottomLeft(), rect().bottomRight());
        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        QRectF row = rect();
        if (checks_) row.setLeft(row.left() + kCheckWidth);
        paintListLabel(p, row, heading_, palette().color(QPalette::ButtonText));
    }

private:
    bool checks_;
    std::string heading_;
};

// The rows; what the user does goes to the model, never straight to the rows.
class ItemList : public QListWidget {
public:
    // With selection off the widget never marks rows by itself. Uniform item sizes let the list
    // size every row from a single one.
    ItemList(ListView& view, bool checks, QWidget* parent) : QListWidget(parent), view_(view), checks_(checks) {
        setSelectionMode(QAbstractItemView::NoSelection);
        setItemDelegate(new RowPainter(checks, this));
        setUniformItemSizes(true);
    }
    // A heading of columns above the rows (empty: none).
    void setHeading(const std::string& heading) {
        // Dropping the bar also removes the top viewport margin it sat in.
        if (heading.empty()) {
            delete heading_;
            heading_ = nullptr;
            setViewportMargins(0, 0, 0, 0);
            return;
        }
        // The bar is created once as a child of the list and reused. The top margin leaves room
        // for it above the rows, and placeHeading puts it into that space.
        if (!heading_) heading_ = new HeadingBar(checks_, this);
        heading_->setHeading(heading);
        heading_->show();
        setViewportMargins(0, headingHeight(), 0, 0);
        placeHeading();
    }

protected:
    // The bar follows the list's width on every resize.
    void resizeEvent(QResizeEvent* e) override {
        QListWidget::resizeEvent(e);
        placeHeading();
    }
    // Only left presses count. The row is mapped to the model's current index, and nothing happens
    // when that index is negative. On a checklist, a press inside the check column checks the item
    // and a press elsewhere clicks it. A zero status is noted as a commit, and either way the view
    // reloads from the model.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        int index = view_.modelRow(itemAt(e->position().toPoint()));
        if (index < 0) return;
        setFocus();
        InputScope scope(view_.context());
        int status = checks_ && e->position().x() < kCheckWidth
                         ? ui::userCheckItem(view_.panel(), view_.control(), index)
                         : ui::userClickItem(view_.panel(), view_.control(), index);
        if (status == 0) view_.context().noteCommit(view_.panel(), view_.control());
        view_.reload();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        int index = view_.modelRow(itemAt(e->position().toPoint()));
        if (index < 0) return;
        InputScope scope(view_.context());
        ui::userDoubleClickItem(view_.panel(), view_.control(), index);
        view_.reload();
    }
    // These handlers are empty so the base list does not act on moves and releases.
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    // Keys that modelKey maps go to the model and the view reloads; an unmapped key (0) keeps the
    // list's own handling.
    void keyPressEvent(QKeyEvent* e) override {
        int key = modelKey(e->key(), e->modifiers(), e->text());
        if (!key) return QListWidget::keyPressEvent(e);
        InputScope scope(view_.context());
        ui::userPressKey(view_.panel(), view_.control(), key);
        view_.reload();
    }

private:
    // One line of the widget's font plus 6 pixels of padding.
    int headingHeight() const { return fontMetrics().height() + 6; }
    void placeHeading() {
        // The bar is set inside the frame width, so the list's border stays visible around it.
        if (heading_) heading_->setGeometry(frameWidth(), frameWidth(), width() - 2 * frameWidth(), headingHeight());
    }

    ListView& view_;
    bool checks_;
    HeadingBar* heading_ = nullptr;
};

// A label that holds column escapes heads the list's columns.
bool isColumnHeading(const std::string& label) { return label.find("\033p") != std::string::npos; }

// Only checklist controls get check boxes. heading_ is decided once, from the label at creation,
// so only a list whose label held column escapes then can ever show a heading bar.
ListView::ListView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number),
      list_(new ItemList(*this, c.kind == ui::CtrlKind::Checklist, parent)),
      heading_(isColumnHeading(c.label)) {
    watchCommonInput(*this, list_);
}

QWidget* ListView::widget() { return list_; }

// Maps a clicked item to the model's current index using a fresh snapshot. Returns kNoRow when
// there is no item and kGoneRow when the control is gone or the item no longer exists. In the
// second case the rows are first redrawn from the snapshot, so the user sees the change.
int ListView::modelRow(QListWidgetItem* item) {
    if (!item) return kNoRow;
    auto now = ui::snapshotControl(panel_, control_);
    if (!now) return kGoneRow;
    int index = modelIndexOfShown(shown_, list_->row(item), now->items);
    if (index < 0) {
        refresh(*now);
        return kGoneRow;
    }
    return index;
}

// Does the same as modelRow for a global screen point and a snapshot the caller already holds, but
// never redraws.
int ListView::rowAt(QPoint global, const ui::Control& now) const {
    QListWidgetItem* item = list_->itemAt(list_->viewport()->mapFromGlobal(global));
    if (!item) return kNoRow;
    int index = modelIndexOfShown(shown_, list_->row(item), now.items);
    return index < 0 ? kGoneRow : index;
}

// Rebuilds the rows with the list's signals blocked. Rows are added or removed at the end to match
// the count. A label is set again only when its bytes differ, while the checked and current flags
// are always rewritten. shown_ is replaced first, so later clicks map against these items.
void ListView::refresh(const ui::Control& c) {
    requireUiThread();
    QSignalBlocker block(list_);
    // When the label has no column escapes, the empty string passed here removes the bar.
    if (heading_) list_->setHeading(isColumnHeading(c.label) ? c.label : std::string());
    shown_ = c.items;
    int n = static_cast<int>(c.items.size());
    while (list_->count() > n) delete list_->takeItem(list_->count() - 1);
    while (list_->count() < n) list_->addItem(new QListWidgetItem);
    for (int i = 0; i < n; ++i) {
        const ui::ListItem& it = c.items[static_cast<size_t>(i)];
        QListWidgetItem* item = list_->item(i);
        QByteArray label = bytes(it.label);
        if (item->data(kLabelRole).toByteArray() != label) {
            item->setData(kLabelRole, label);
            item->setText(toQt(ui::plainLabel(it.label)));
        }
        item->setData(kCheckedRole, it.checked);
        item->setData(kCurrentRole, i == c.index);
    }
    // An index outside the items, such as -1, scrolls nowhere.
    if (c.index >= 0 && c.index < n) list_->scrollToItem(list_->item(c.index));
}

// A ring is a combo box. A chosen row is mapped to the model's current index from a fresh
// snapshot. When the item is gone, the combo is refreshed and nothing is sent. Otherwise the
// choice goes to the model as a click, a zero status is noted as a commit, and the view reloads.
RingView::RingView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), combo_(new QComboBox(parent)) {
    QObject::connect(combo_, &QComboBox::activated, combo_, [this](int row) {
        auto now = ui::snapshotControl(panel_, control_);
        if (!now) return;
        const int index = modelIndexOfShown(shown_, row, now->items);
        if (index < 0) return refresh(*now);
        InputScope scope(context_);
        if (ui::userClickItem(panel_, control_, index) == 0) context_.noteCommit(panel_, control_);
        reload();
    });
    watchCommonInput(*this, combo_);
}

// The entries are replaced only when the plain labels differ from those shown, so an unchanged
// ring keeps its entries. The current index is always set, and with signals blocked the combo
// emits nothing while it changes.
void RingView::refresh(const ui::Control& c) {
    requireUiThread();
    QSignalBlocker block(combo_);
    shown_ = c.items;
    QStringList labels;
    for (const auto& it : c.items) labels << toQt(ui::plainLabel(it.label));
    QStringList shown;
    for (int i = 0; i < combo_->count(); ++i) shown << combo_->itemText(i);
    if (shown != labels) {
        combo_->clear();
        combo_->addItems(labels);
    }
    // An index of -1 leaves the combo with no current entry.
    combo_->setCurrentIndex(c.index);
}

}  // namespace gui
