#pragma once
// Looks at a panel's window as a user sees it: the faults of its layout (two
// controls or labels on one another, a text wider than its control, a
// control outside the window) and its picture as a PNG file.
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <cmath>
#include <string>
#include <vector>

#include "gui/qt_host.h"
#include "gui/text.h"
#include "platform/ui/view.h"

namespace guitest {

struct Shown {
    std::string name;
    QWidget* widget;
};

inline std::string describe(const QWidget* w, const std::string& name) {
    const QRect r = w->geometry();
    return name + " [" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height()) + "]";
}

// The widest line of a text box, in its own font.
inline int widestIn(QPlainTextEdit* box) {
    const QFontMetrics fm(box->font());
    int width = 0;
    for (const QString& line : box->toPlainText().split('\n')) width = std::max(width, fm.horizontalAdvance(line));
    return width;
}

// How much wider the widget's own text is than the room it has (0: it fits).
inline int textOverflow(QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    auto widest = [&](const QString& text) {
        int width = 0;
        for (const QString& line : text.split('\n')) width = std::max(width, fm.horizontalAdvance(line));
        return width;
    };
    if (auto* label = qobject_cast<QLabel*>(w))
        return std::max(0, widest(label->text()) - label->contentsRect().width());
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        return std::max(0, widest(box->text()) - text.width());
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) return std::max(0, widest(button->text()) + 8 - button->width());
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // Any item may be chosen: the widest one has to show whole.
        int widestItem = 0;
        for (int i = 0; i < combo->count(); ++i)
            widestItem = std::max(widestItem, fm.horizontalAdvance(combo->itemText(i)));
        return std::max(0, widestItem - field.width());
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        auto* edit = spin->findChild<QLineEdit*>();
        return edit ? std::max(0, fm.horizontalAdvance(spin->text()) + 4 - edit->width()) : 0;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return std::max(0, fm.horizontalAdvance(edit->text()) + 8 - edit->width());
    // A text box wrapping its lines has no scroll bar to tell: its lines are measured.
    if (auto* box = qobject_cast<QPlainTextEdit*>(w)) {
        const int margin = static_cast<int>(std::ceil(2 * box->document()->documentMargin()));
        return std::max(0, widestIn(box) + margin - box->viewport()->width());
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) return list->horizontalScrollBar()->maximum();
    return 0;
}

// The visible controls and labels of a panel, as children of its content.
inline std::vector<Shown> shownParts(gui::QtHost& host, int panel) {
    std::vector<Shown> parts;
    gui::PanelWindow* window = host.window(panel);
    auto snapshot = ui::snapshotPanel(panel);
    if (!window || !snapshot) return parts;
    for (const auto& [number, c] : snapshot->controls) {
        const std::string name = "control " + std::to_string(number) + " \"" + c.label + "\"";
        if (QWidget* w = window->controlWidget(number); w && w->isVisibleTo(window->content()))
            parts.push_back({name, w});
        if (QLabel* l = window->labelWidget(number); l && l->isVisibleTo(window->content()))
            parts.push_back({"label of " + name, l});
    }
    return parts;
}

inline std::vector<std::string> layoutFaults(gui::QtHost& host, int panel) {
    std::vector<std::string> faults;
    gui::PanelWindow* window = host.window(panel);
    if (!window) return {"no window"};
    const std::vector<Shown> parts = shownParts(host, panel);
    const QRect area = window->content()->rect();
    for (size_t i = 0; i < parts.size(); ++i) {
        const QRect r = parts[i].widget->geometry();
        if (!area.contains(r))
            faults.push_back(describe(parts[i].widget, parts[i].name) + " outside the window " +
                             std::to_string(area.width()) + "x" + std::to_string(area.height()));
        if (int over = textOverflow(parts[i].widget); over > 0)
            faults.push_back(describe(parts[i].widget, parts[i].name) + " text " + std::to_string(over) +
                             " px too wide");
        for (size_t j = i + 1; j < parts.size(); ++j)
            if (r.intersects(parts[j].widget->geometry()))
                faults.push_back(describe(parts[i].widget, parts[i].name) + " over " +
                                 describe(parts[j].widget, parts[j].name));
    }
    return faults;
}

// The window resized by `more` (and the events of that handled): how its
// controls failed to follow. The graph's rectangle grows by `more`; every
// control or label right of it on its rows keeps its distance to the right
// edge, every one below it in its columns its distance to the bottom.
inline std::vector<std::string> growthFaults(gui::QtHost& host, int panel, int graph, QSize more) {
    gui::PanelWindow* window = host.window(panel);
    QWidget* graphWidget = window ? window->controlWidget(graph) : nullptr;
    if (!graphWidget) return {"no graph"};
    const std::vector<Shown> parts = shownParts(host, panel);
    std::vector<QRect> before;
    for (const Shown& s : parts) before.push_back(s.widget->geometry());
    const QRect graphBefore = graphWidget->geometry();
    const QSize contentBefore = window->content()->size();
    window->resize(window->size() + more);
    QApplication::processEvents();
    std::vector<std::string> faults;
    if (window->content()->size() != contentBefore + more) return {"the window did not grow"};
    if (graphWidget->geometry() != graphBefore.adjusted(0, 0, more.width(), more.height()))
        faults.push_back(describe(graphWidget, "the graph") + " did not grow by the window's growth");
    for (size_t i = 0; i < parts.size(); ++i) {
        const QRect& was = before[i];
        const QRect now = parts[i].widget->geometry();
        if (parts[i].widget == graphWidget) continue;
        const bool right = was.x() >= graphBefore.x() + graphBefore.width() && was.y() < graphBefore.bottom() + 1 &&
                           graphBefore.y() < was.bottom() + 1;
        const bool below = was.y() >= graphBefore.y() + graphBefore.height() && was.x() < graphBefore.right() + 1 &&
                           graphBefore.x() < was.right() + 1;
        if (right && now.x() - was.x() != more.width())
            faults.push_back(describe(parts[i].widget, parts[i].name) + " right of the graph moved " +
                             std::to_string(now.x() - was.x()) + " px across");
        if (below && now.y() - was.y() != more.height())
            faults.push_back(describe(parts[i].widget, parts[i].name) + " below the graph moved " +
                             std::to_string(now.y() - was.y()) + " px down");
    }
    return faults;
}

// The window's picture as <folder>/<name>.png.
inline bool savePicture(gui::QtHost& host, int panel, const std::string& name) {
    gui::PanelWindow* window = host.window(panel);
    if (!window) return false;
    QDir().mkpath(KD_PANEL_PICTURES);
    return window->grab().save(QString::fromStdString(std::string(KD_PANEL_PICTURES) + "/" + name + ".png"), "PNG");
}

}  // namespace guitest
