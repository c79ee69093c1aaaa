#pragma once
// The widget class of every control kind (made by createControlView).
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>

#include "gui/control_view.h"

namespace gui {

// Numeric: a spin box that keeps any value the model sets, also outside the limits.
class NumericView : public ControlView {
public:
    NumericView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return box_; }
    void refresh(const ui::Control& c) override;

private:
    void commit();
    QDoubleSpinBox* box_;
    ui::DataType type_;
    double shown_ = 0;
};

// String (and numerics holding text): a line edit.
class StringView : public ControlView {
public:
    StringView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return edit_; }
    void refresh(const ui::Control& c) override;

private:
    QLineEdit* edit_;
    std::string shown_;
};

// Text message: a label showing the control's text.
class TextMessageView : public ControlView {
public:
    TextMessageView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return label_; }
    void refresh(const ui::Control& c) override;

private:
    QLabel* label_;
};

// Text box: lines of text; edits reach the model when the box loses focus.
class TextBoxView : public ControlView {
public:
    TextBoxView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    ~TextBoxView() override;
    QWidget* widget() override { return edit_; }
    void refresh(const ui::Control& c) override;
    void commitEdits();

private:
    QPointer<QPlainTextEdit> edit_;
    QString shown_;
    bool fixedWidth_ = false;
};

// Command button.
class ButtonView : public ControlView {
public:
    ButtonView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return button_; }
    void refresh(const ui::Control& c) override;
    bool ownsLabel() const override { return true; }

private:
    QPushButton* button_;
};

// Toggle button (a checkable push button) or binary switch (a check box):
// both commit their checked state as 1 or 0.
class CheckableView : public ControlView {
public:
    CheckableView(ViewContext& context, int panel, const ui::Control& c, QAbstractButton* button);
    QWidget* widget() override { return button_; }
    void refresh(const ui::Control& c) override;
    bool ownsLabel() const override { return true; }

private:
    QAbstractButton* button_;
};

// LED: a lamp, lit while the value is non-zero.
class LedView : public ControlView {
public:
    LedView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return lamp_; }
    void refresh(const ui::Control& c) override;

private:
    QWidget* lamp_;
};

// Ring: a combo box of the items' plain labels.
class RingView : public ControlView {
public:
    RingView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return combo_; }
    void refresh(const ui::Control& c) override;

private:
    QComboBox* combo_;
    std::vector<ui::ListItem> shown_;
};

class ItemList;

// List box and checklist: rows drawn with their column and colour escapes;
// clicks, double clicks, check marks and keys go to the model, which may veto them.
// A label with column escapes is drawn inside, as the headings of the columns.
class ListView : public ControlView {
public:
    ListView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override;
    void refresh(const ui::Control& c) override;
    bool ownsLabel() const override { return heading_; }
    int rowAt(QPoint global, const ui::Control& now) const override;
    // The model's index of a row as drawn; kNoRow for no row, kGoneRow (and
    // the rows drawn afresh) when the model no longer holds it.
    int modelRow(QListWidgetItem* item);

private:
    ItemList* list_;
    bool heading_;
    std::vector<ui::ListItem> shown_;
};

// Where the model now holds row `row` of the items a view shows: the same
// label and value, the same number of equal items above it; -1 when gone.
int modelIndexOfShown(const std::vector<ui::ListItem>& shown, int row, const std::vector<ui::ListItem>& now);

// Slider: reaches the model when released (or moved by keys).
class SliderView : public ControlView {
public:
    SliderView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return slider_; }
    void refresh(const ui::Control& c) override;

private:
    void commit();
    int toSteps(double v) const;
    double fromSteps(int s) const;
    QSlider* slider_;
    ui::DataType type_;
    double min_ = 0, max_ = 100;
    int shown_ = 0;
};

// Picture: the image file the model names, scaled into the control.
class PictureView : public ControlView {
public:
    PictureView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return label_; }
    void refresh(const ui::Control& c) override;

private:
    QLabel* label_;
    std::string shown_;
};

// Timer: no visible widget; a QTimer that ticks the model by its interval.
class TimerView : public ControlView {
public:
    TimerView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return holder_; }
    void refresh(const ui::Control& c) override;

private:
    QWidget* holder_;
    QTimer* timer_;
};

// Canvas: an empty frame.
class CanvasView : public ControlView {
public:
    CanvasView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return frame_; }
    void refresh(const ui::Control& c) override;

private:
    QFrame* frame_;
};

// Tab control: one page per sheet panel, holding that panel's content.
class TabView : public ControlView {
public:
    TabView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override { return tabs_; }
    void refresh(const ui::Control& c) override;

private:
    QTabWidget* tabs_;
    std::vector<int> sheets_;
};

class GraphWidget;

// Graph: drawn by the graph painter; cursors can be dragged.
class GraphView : public ControlView {
public:
    GraphView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);
    QWidget* widget() override;
    void refresh(const ui::Control& c) override;
    bool ownsLabel() const override { return true; }

private:
    GraphWidget* graph_;
};

// The model's key code of a Qt key event (0 when it has none).
int modelKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace gui
