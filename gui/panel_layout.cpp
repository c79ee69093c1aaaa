#include "gui/panel_layout.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace gui {
namespace {

constexpr int kMargin = 8;    // between the window's edge and what it holds
constexpr int kLabelGap = 2;  // between a label above and its control
constexpr int kSideGap = 6;   // between a label at the left, or a widened text, and its neighbour

int rightOf(const QRect& r) { return r.x() + r.width(); }
int bottomOf(const QRect& r) { return r.y() + r.height(); }

bool rowsOverlap(const QRect& a, const QRect& b) { return a.y() < bottomOf(b) && b.y() < bottomOf(a); }
bool columnsOverlap(const QRect& a, const QRect& b) { return a.x() < rightOf(b) && b.x() < rightOf(a); }

class Placer {
public:
    explicit Placer(const std::vector<LayoutItem>& items) : items_(items) {
        for (const LayoutItem& item : items)
            controls_.push_back(
                QRect(item.rect.x(), item.rect.y(), std::max(item.rect.width(), 1), std::max(item.rect.height(), 1)));
        labels_.resize(items.size());
    }

    PanelLayout run() {
        for (size_t i = 0; i < items_.size(); ++i) growToMinimum(i);
        for (size_t i = 0; i < items_.size(); ++i) widen(i);
        std::vector<size_t> order(items_.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            const QRect &ra = controls_[a], &rb = controls_[b];
            return ra.y() != rb.y() ? ra.y() < rb.y() : ra.x() < rb.x();
        });
        for (size_t i : order)
            if (!items_[i].label.isEmpty()) placeLabel(i);
        return finish();
    }

private:
    // The first control or placed label that r touches, other than item i's own.
    const QRect* blocker(const QRect& r, size_t own) const {
        for (size_t j = 0; j < controls_.size(); ++j) {
            if (j == own) continue;
            if (controls_[j].intersects(r)) return &controls_[j];
            if (!labels_[j].isNull() && labels_[j].intersects(r)) return &labels_[j];
        }
        return nullptr;
    }

    // Moves every control (with its label) that starts at or below y, or at or
    // right of x, by the given amount. A block moved together keeps apart
    // whatever was apart.
    void moveFrom(int y, int x, QPoint by) {
        for (size_t j = 0; j < controls_.size(); ++j) {
            if (controls_[j].y() < y || controls_[j].x() < x) continue;
            controls_[j].translate(by);
            if (!labels_[j].isNull()) labels_[j].translate(by);
        }
    }

    // A control that needs more than its rectangle (a tab control showing
    // its sheets whole) moves what lies below and right of it out of its way.
    void growToMinimum(size_t i) {
        QRect& r = controls_[i];
        const QSize wanted = items_[i].minimum;
        if (wanted.height() > r.height()) {
            moveFrom(bottomOf(r), INT_MIN, QPoint(0, wanted.height() - r.height()));
            r.setHeight(wanted.height());
        }
        if (wanted.width() > r.width()) {
            moveFrom(INT_MIN, rightOf(r), QPoint(wanted.width() - r.width(), 0));
            r.setWidth(wanted.width());
        }
    }

    // Only as far as the next control on the same rows, leaving room for its label.
    void widen(size_t i) {
        QRect& r = controls_[i];
        const int wanted = items_[i].wantedWidth;
        if (wanted <= r.width()) return;
        int limit = r.x() + wanted;
        for (size_t j = 0; j < controls_.size(); ++j) {
            const QRect& o = controls_[j];
            if (j == i || !rowsOverlap(r, o) || o.x() < rightOf(r)) continue;
            const int label = items_[j].label.isEmpty() ? 0 : items_[j].label.width() + kSideGap;
            limit = std::min(limit, o.x() - kSideGap - label);
        }
        r.setWidth(std::max(r.width(), limit - r.x()));
    }

    QRect above(size_t i) const {
        const QRect& r = controls_[i];
        const QSize s = items_[i].label;
        return QRect(r.x(), r.y() - s.height() - kLabelGap, s.width(), s.height());
    }

    // Above with a gap over it too, so that it reads as this control's label.
    QRect clearAbove(size_t i) const { return above(i).adjusted(0, -kLabelGap, 0, 0); }

    QRect leftOf(size_t i) const {
        const QRect& r = controls_[i];
        const QSize s = items_[i].label;
        // Beside a one-line control, centred; beside a tall one, at its top.
        const int y = r.height() <= 2 * s.height() ? r.y() + (r.height() - s.height()) / 2 : r.y();
        return QRect(r.x() - s.width() - kSideGap, y, s.width(), s.height());
    }

    // True when the nearest control above item i at the same left edge has
    // its label at its left: a column of read-outs then reads alike.
    bool columnLabelledLeft(size_t i) const {
        const QRect& r = controls_[i];
        const QRect* nearest = nullptr;
        size_t found = 0;
        for (size_t j = 0; j < controls_.size(); ++j) {
            const QRect& o = controls_[j];
            if (j == i || o.x() != r.x() || o.y() >= r.y() || (nearest && o.y() <= nearest->y())) continue;
            nearest = &o;
            found = j;
        }
        return nearest && !labels_[found].isNull() && rightOf(labels_[found]) <= nearest->x();
    }

    void placeLabel(size_t i) {
        if (columnLabelledLeft(i)) {
            if (QRect l = leftOf(i); l.x() >= 0 && !blocker(l, i)) {
                labels_[i] = l;
                return;
            }
        }
        if (!blocker(clearAbove(i), i)) {
            labels_[i] = above(i);
            return;
        }
        if (QRect l = leftOf(i); l.x() >= 0 && !blocker(l, i)) {
            labels_[i] = l;
            return;
        }
        moveRowsDown(i);
        if (!blocker(clearAbove(i), i)) {
            labels_[i] = above(i);
            return;
        }
        moveColumnsRight(i);
        labels_[i] = above(i);
    }

    // Moves item i and everything that starts at its left edge or right of it
    // right until the labels of its neighbours on the left end before its own.
    void moveColumnsRight(size_t i) {
        const QRect a = above(i);
        int by = 0;
        for (size_t j = 0; j < controls_.size(); ++j)
            if (j != i && controls_[j].x() < controls_[i].x() && !labels_[j].isNull() && labels_[j].intersects(a))
                by = std::max(by, rightOf(labels_[j]) + kSideGap - a.x());
        if (by > 0) moveFrom(INT_MIN, controls_[i].x(), QPoint(by, 0));
    }

    // Moves item i and everything that starts on its rows or below down until
    // nothing above it is in its label's way.
    void moveRowsDown(size_t i) {
        const QRect a = above(i).adjusted(0, -kLabelGap, 0, 0);
        int by = 0;
        for (size_t j = 0; j < controls_.size(); ++j) {
            if (j == i || controls_[j].y() >= controls_[i].y()) continue;
            for (const QRect& o : {controls_[j], labels_[j]})
                if (!o.isNull() && o.intersects(a)) by = std::max(by, bottomOf(o) - a.y());
        }
        if (by > 0) moveFrom(controls_[i].y(), INT_MIN, QPoint(0, by));
    }

    PanelLayout finish() {
        int left = kMargin, top = kMargin;
        for (size_t i = 0; i < controls_.size(); ++i)
            for (const QRect& r : {controls_[i], labels_[i]})
                if (!r.isNull()) {
                    left = std::min(left, r.x());
                    top = std::min(top, r.y());
                }
        PanelLayout out;
        out.shift = QPoint(kMargin - left, kMargin - top);
        int right = 0, bottom = 0;
        for (size_t i = 0; i < controls_.size(); ++i) {
            controls_[i].translate(out.shift);
            if (!labels_[i].isNull()) labels_[i].translate(out.shift);
            for (const QRect& r : {controls_[i], labels_[i]})
                if (!r.isNull()) {
                    right = std::max(right, rightOf(r));
                    bottom = std::max(bottom, bottomOf(r));
                }
        }
        out.controls = controls_;
        out.labels = labels_;
        out.size = QSize(right + kMargin, bottom + kMargin);
        return out;
    }

    const std::vector<LayoutItem>& items_;
    std::vector<QRect> controls_, labels_;
};

// One pass of a larger window's growth, across (widths, x) or down (heights,
// y). The items fall into groups that share rows (across) or columns (down);
// in each group the largest stretching control, and any of the same size
// beside it, take the extra room in proportion to their length. Every item
// moves by the growth of what it lies beyond, and a stretching item grows
// by the growth of what it spans, so whatever did not touch still does not
// and what lay at the far side keeps its distance to the window's edge.
class Growth {
public:
    Growth(const std::vector<LayoutItem>& items, PanelLayout& layout, bool across)
        : items_(items), l_(layout), across_(across) {}

    void run(int extra) {
        const std::vector<int> group = groups();
        for (int g = 0; g < static_cast<int>(group.size()); ++g) {
            std::vector<size_t> members;
            for (size_t i = 0; i < group.size(); ++i)
                if (group[i] == g) members.push_back(i);
            if (!members.empty()) grow(members, extra);
        }
    }

private:
    struct Band {
        int begin, end, growth;
    };

    int lo(const QRect& r) const { return across_ ? r.x() : r.y(); }
    int hi(const QRect& r) const { return across_ ? rightOf(r) : bottomOf(r); }
    bool besideEachOther(const QRect& a, const QRect& b) const {
        return across_ ? rowsOverlap(a, b) : columnsOverlap(a, b);
    }
    QRect extent(size_t i) const {
        return l_.labels[i].isNull() ? l_.controls[i] : l_.controls[i].united(l_.labels[i]);
    }

    // The group of each item: items joined by sharing rows (columns), directly or through others.
    std::vector<int> groups() const {
        const size_t n = l_.controls.size();
        std::vector<size_t> parent(n);
        std::iota(parent.begin(), parent.end(), size_t{0});
        auto root = [&](size_t i) {
            while (parent[i] != i) i = parent[i] = parent[parent[i]];
            return i;
        };
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j)
                if (besideEachOther(extent(i), extent(j))) parent[root(i)] = root(j);
        std::vector<int> group(n, -1);
        int next = 0;
        for (size_t i = 0; i < n; ++i) {
            const size_t r = root(i);
            if (group[r] < 0) group[r] = next++;
            group[i] = group[r];
        }
        return group;
    }

    std::vector<Band> bands(const std::vector<size_t>& members, int extra) const {
        const QRect* largest = nullptr;
        for (size_t i : members) {
            const QRect& r = l_.controls[i];
            if (items_[i].stretches &&
                (!largest || qint64(r.width()) * r.height() > qint64(largest->width()) * largest->height()))
                largest = &r;
        }
        std::vector<Band> out;
        if (!largest) return out;
        int length = 0;
        for (size_t i : members) {
            const QRect& r = l_.controls[i];
            if (!items_[i].stretches || r.size() != largest->size()) continue;
            const bool apart =
                std::all_of(out.begin(), out.end(), [&](const Band& b) { return hi(r) <= b.begin || lo(r) >= b.end; });
            if (!apart) continue;
            out.push_back({lo(r), hi(r), 0});
            length += hi(r) - lo(r);
        }
        std::sort(out.begin(), out.end(), [](const Band& a, const Band& b) { return a.begin < b.begin; });
        int given = 0, before = 0;
        for (Band& b : out) {
            before += b.end - b.begin;
            const int upTo = static_cast<int>(qint64(extra) * before / length);
            b.growth = upTo - given;
            given = upTo;
        }
        return out;
    }

    void grow(const std::vector<size_t>& members, int extra) {
        const std::vector<Band> b = bands(members, extra);
        auto passed = [&](int at) {
            int s = 0;
            for (const Band& band : b)
                if (band.end <= at) s += band.growth;
            return s;
        };
        auto spanned = [&](int from, int to) {
            int s = 0;
            for (const Band& band : b)
                if (band.begin >= from && band.end <= to) s += band.growth;
            return s;
        };
        for (size_t i : members) {
            QRect& c = l_.controls[i];
            const int by = passed(lo(extent(i)));
            const int more = items_[i].stretches ? spanned(lo(c), hi(c)) : 0;
            const QPoint move = across_ ? QPoint(by, 0) : QPoint(0, by);
            c.translate(move);
            if (!l_.labels[i].isNull()) l_.labels[i].translate(move);
            if (across_)
                c.setWidth(c.width() + more);
            else
                c.setHeight(c.height() + more);
        }
    }

    const std::vector<LayoutItem>& items_;
    PanelLayout& l_;
    bool across_;
};

}  // namespace

PanelLayout layoutPanel(const std::vector<LayoutItem>& items) { return Placer(items).run(); }

PanelLayout grownLayout(const std::vector<LayoutItem>& items, const PanelLayout& layout, QSize area) {
    PanelLayout out = layout;
    const int wider = area.width() - layout.size.width();
    const int taller = std::max(area.height(), leastHeight(items, layout)) - layout.size.height();
    if (wider > 0) Growth(items, out, true).run(wider);
    if (taller != 0) Growth(items, out, false).run(taller);
    out.size = QSize(std::max(out.size.width(), area.width()), layout.size.height() + taller);
    return out;
}

int leastHeight(const std::vector<LayoutItem>& items, const PanelLayout& layout) {
    constexpr int kStep = 4;
    const int height = layout.size.height();
    auto extent = [&](const PanelLayout& l, size_t i) {
        return l.labels[i].isNull() ? l.controls[i] : l.controls[i].united(l.labels[i]);
    };
    // A stretching control keeps two thirds of its height and its own least;
    // nothing comes to touch what it did not touch, nor leaves the content.
    auto fits = [&](const PanelLayout& l, int least) {
        for (size_t i = 0; i < items.size(); ++i) {
            const QRect& was = layout.controls[i];
            const QRect& now = l.controls[i];
            if (now.height() != was.height() &&
                (now.height() * 3 < was.height() * 2 || now.height() < items[i].minimum.height()))
                return false;
            if (bottomOf(extent(l, i)) > least - kMargin / 2) return false;
            for (size_t j = i + 1; j < items.size(); ++j)
                if (extent(l, i).adjusted(-1, -1, 1, 1).intersects(extent(l, j)) &&
                    !extent(layout, i).adjusted(-1, -1, 1, 1).intersects(extent(layout, j)))
                    return false;
        }
        return true;
    };
    int least = height;
    for (int shrink = kStep; shrink <= height / 3; shrink += kStep) {
        PanelLayout trial = layout;
        Growth(items, trial, false).run(-shrink);
        if (!fits(trial, height - shrink)) break;
        least = height - shrink;
    }
    return least;
}

}  // namespace gui
