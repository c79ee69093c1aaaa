/*
 * Each view owns one Qt widget for one model control. refresh copies the control into the widget,
 * mostly with signals blocked so nothing is reported back. User input goes to the model inside an
 * InputScope: on success, noteCommit follows, and the editable views then call reload. shown_
 * keeps what was last shown, so input that changes nothing is not sent.
 */
#include <QFontDatabase>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextCursor>
#include <cmath>

#include "gui/text.h"
#include "gui/ui_thread.h"
#include "gui/views.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/textbox.h"
#include "platform/ui/timers.h"
#include "platform/ui/user_input.h"
#include "platform/ui/value.h"

namespace gui {
namespace {

// Significant digits of a number without a precision of its own: what a
// single-precision value holds, so a float's noise ("0.800000011") stays out.
constexpr int kSignificantDigits = 7;

// Shows numbers with the control's decimals, or without trailing zeros. The
// box holds the model's value unrounded: text left as shown gives that
// value back, so looking at a field never changes the model.
class NumberBox : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // Negative means no fixed number of decimals; the 'g' format with kSignificantDigits is used
    // instead.
    int precision = -1;
    // The model's unrounded value; text equal to its formatting gives this value back.
    double exact = 0;

    QString format(double value) const {
        // The C locale keeps '.' as the decimal point whatever the system's language.
        if (precision >= 0) return QLocale::c().toString(value, 'f', precision);
        // A float's 0.8, held as 0.800000011920929, shows as "0.8".
        return QString::number(value, 'g', kSignificantDigits);
    }
    QString textFromValue(double value) const override { return format(value); }
    double valueFromText(const QString& text) const override {
        // With precision 2 and exact 3.14159, the box shows "3.14", and leaving "3.14" untouched
        // yields 3.14159 rather than 3.14.
        if (text.trimmed() == format(exact)) return exact;
        return QLocale::c().toDouble(text.trimmed());
    }
    QValidator::State validate(QString& text, int&) const override {
        bool ok = false;
        QLocale::c().toDouble(text.trimmed(), &ok);
        if (ok) return QValidator::Acceptable;
        // Text that is not a number is Intermediate, never Invalid, so typing is never refused
        // partway.
        return QValidator::Intermediate;
    }
};

// The colour is packed as 0xRRGGBB, so 0xFF8000 gives red 255, green 128 and blue 0.
QColor rgb(int color) { return QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF); }

class Lamp : public QWidget {
public:
    using QWidget::QWidget;
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The diameter is the smaller side minus 2, leaving a pixel for the pen: a 20x16 widget
        // gets a 14-pixel circle at (1,1).
        int d = std::min(width(), height()) - 2;
        p.setPen(Qt::black);
        p.setBrush(color);
        p.drawEllipse(1, 1, d, d);
    }
};

}  // namespace

NumericView::NumericView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), box_(new NumberBox(parent)), type_(c.type) {
    // valueChanged fires when editing ends, not on each keystroke.
    box_->setKeyboardTracking(false);
    // The spin box rounds its value to its decimals, so a double keeps 12 of them and the display
    // precision is left to NumberBox.
    box_->setDecimals(c.type == ui::DataType::Int ? 0 : 12);
    QObject::connect(box_, &QDoubleSpinBox::valueChanged, box_, [this] { commit(); });
    watchCommonInput(*this, box_);
}

void NumericView::commit() {
    auto* box = static_cast<NumberBox*>(box_);
    // Text still as shown means no edit, and the unrounded value is not overwritten.
    if (box->cleanText().trimmed() == box->format(shown_)) return;
    double v = box_->value();
    if (v == shown_) return;
    // An int control gets the value rounded, so 2.6 becomes 3.
    ui::Value value = type_ == ui::DataType::Double ? ui::Value(v) : ui::Value(static_cast<int>(std::lround(v)));
    InputScope scope(context_);
    if (ui::userSetValue(panel_, control_, value) >= 0) context_.noteCommit(panel_, control_);
    // reload follows whether or not the model took the value.
    reload();
}

void NumericView::refresh(const ui::Control& c) {
    requireUiThread();
    QSignalBlocker block(box_);
    shown_ = ui::detail::toDouble(c.value);
    double lo = c.min, hi = c.max;
    // A range with min not below max, NaN included, becomes ±1e15.
    if (!(lo < hi)) {
        lo = -1e15;
        hi = 1e15;
    }
    auto* box = static_cast<NumberBox*>(box_);
    box->precision = c.type == ui::DataType::Int ? 0 : c.precision;
    box->exact = shown_;
    // The range is widened to hold the value, so setValue does not clamp it: range 0..10 with
    // value 12 becomes 0..12.
    box_->setRange(std::min(lo, shown_), std::max(hi, shown_));
    box_->setValue(shown_);
}

StringView::StringView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), edit_(new QLineEdit(parent)) {
    QObject::connect(edit_, &QLineEdit::editingFinished, edit_, [this] {
        std::string text = fromQt(edit_->text());
        // editingFinished also fires when focus leaves an unchanged field; this comparison skips
        // that case.
        if (text == shown_) return;
        InputScope scope(context_);
        if (ui::userSetValue(panel_, control_, text) >= 0) context_.noteCommit(panel_, control_);
        reload();
    });
    watchCommonInput(*this, edit_);
}

void StringView::refresh(const ui::Control& c) {
    requireUiThread();
    QSignalBlocker block(edit_);
    // A maxLength of zero or less gives 32767.
    edit_->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
    auto* text = std::get_if<std::string>(&c.value);
    shown_ = text ? *text : std::string();
    // The text is set only when it differs, so the edit's cursor stays where it is otherwise.
    if (fromQt(edit_->text()) != shown_) edit_->setText(toQt(shown_));
}

TextMessageView::TextMessageView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), label_(new QLabel(parent)) {
    // Plain text, so text that looks like markup shows literally.
    label_->setTextFormat(Qt::PlainText);
}

void TextMessageView::refresh(const ui::Control& c) {
    requireUiThread();
    auto* text = std::get_if<std::string>(&c.value);
    label_->setText(toQt(text ? *text : std::string()));
}

namespace {

class TextEdit : public QPlainTextEdit {
public:
    TextEdit(TextBoxView& view, QWidget* parent) : QPlainTextEdit(parent), view_(&view) {}
    // The view goes before its widget when a window closes; the focus leaves
    // the widget on that close and must find no view then.
    void forgetView() { view_ = nullptr; }

protected:
    // The box commits on losing focus, not on each change.
    void focusOutEvent(QFocusEvent* e) override {
        QPlainTextEdit::focusOutEvent(e);
        if (view_) view_->commitEdits();
    }

private:
    TextBoxView* view_;
};

}  // namespace

TextBoxView::~TextBoxView() {
    // edit_ is checked first because the widget may already be gone.
    if (edit_) static_cast<TextEdit*>(edit_.data())->forgetView();
}

TextBoxView::TextBoxView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), edit_(new TextEdit(*this, parent)) {
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    watchCommonInput(*this, edit_);
}

void TextBoxView::commitEdits() {
    QString text = edit_->toPlainText();
    if (text == shown_) return;
    // shown_ is set before the reset, so a refresh that brings back the same lines leaves the
    // widget alone.
    shown_ = text;
    InputScope scope(context_);
    // What the user typed replaces the lines, then the events of an edit follow.
    if (ui::ResetTextBox(panel_, control_, fromQt(text)) < 0) return;
    // The callbacks' result is not used.
    int result = 0;
    ui::CallCtrlCallback(panel_, control_, ui::EVENT_VAL_CHANGED, 0, 0, &result);
    ui::CallCtrlCallback(panel_, control_, ui::EVENT_COMMIT, 0, 0, &result);
    context_.noteCommit(panel_, control_);
}

void TextBoxView::refresh(const ui::Control& c) {
    requireUiThread();
    // The font and wrapping change only when fixedWidth changes, not on every refresh.
    if (c.fixedWidth != fixedWidth_) {
        fixedWidth_ = c.fixedWidth;
        edit_->setFont(fixedWidth_ ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont());
        // Columns of fixed-width text keep their lines; prose wraps at the box's edge.
        edit_->setLineWrapMode(fixedWidth_ ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    }
    QString text;
    // Lines join with '\n', so {"a","b"} gives "a\nb".
    for (size_t i = 0; i < c.lines.size(); ++i) {
        if (i) text += '\n';
        text += toQt(c.lines[i]);
    }
    if (text == shown_) return;
    shown_ = text;
    QSignalBlocker block(edit_);
    edit_->setPlainText(text);
    // New text is read from its start, not from where the last line ends.
    edit_->moveCursor(QTextCursor::Start);
}

ButtonView::ButtonView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), button_(new QPushButton(parent)) {
    QObject::connect(button_, &QPushButton::clicked, button_, [this] {
        InputScope scope(context_);
        if (ui::userPressButton(panel_, control_) >= 0) context_.noteCommit(panel_, control_);
    });
    watchCommonInput(*this, button_);
}

void ButtonView::refresh(const ui::Control& c) { button_->setText(toQt(c.label)); }

// The button comes from the caller, so any QAbstractButton works; it is made checkable here.
CheckableView::CheckableView(ViewContext& context, int panel, const ui::Control& c, QAbstractButton* button)
    : ControlView(context, panel, c.number), button_(button) {
    button_->setCheckable(true);
    QObject::connect(button_, &QAbstractButton::clicked, button_, [this](bool checked) {
        InputScope scope(context_);
        // A checked button sets 1, and an unchecked one sets 0.
        if (ui::userSetValue(panel_, control_, checked ? 1 : 0) >= 0) context_.noteCommit(panel_, control_);
        reload();
    });
    watchCommonInput(*this, button_);
}

void CheckableView::refresh(const ui::Control& c) {
    requireUiThread();
    QSignalBlocker block(button_);
    button_->setText(toQt(c.label));
    // Any nonzero value checks the button.
    button_->setChecked(ui::detail::toDouble(c.value) != 0);
}

LedView::LedView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), lamp_(new Lamp(parent)) {}

void LedView::refresh(const ui::Control& c) {
    requireUiThread();
    // A nonzero value shows onColor, and zero shows offColor.
    static_cast<Lamp*>(lamp_)->color = rgb(ui::detail::toDouble(c.value) != 0 ? c.onColor : c.offColor);
    lamp_->update();
}

SliderView::SliderView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), slider_(new QSlider(Qt::Horizontal, parent)), type_(c.type) {
    // A drag commits on release, and valueChanged during it is ignored; keys and track clicks
    // commit at once.
    QObject::connect(slider_, &QSlider::sliderReleased, slider_, [this] { commit(); });
    QObject::connect(slider_, &QSlider::valueChanged, slider_, [this] {
        if (!slider_->isSliderDown()) commit();
    });
    watchCommonInput(*this, slider_);
}

int SliderView::toSteps(double v) const {
    if (type_ != ui::DataType::Double) return static_cast<int>(std::lround(v));
    // A double maps onto 0..1000 steps: with min 0 and max 10, the value 2.5 becomes step 250.
    return static_cast<int>(std::lround((v - min_) / (max_ - min_) * 1000));
}

double SliderView::fromSteps(int s) const {
    if (type_ != ui::DataType::Double) return s;
    return min_ + (max_ - min_) * s / 1000.0;
}

void SliderView::commit() {
    int s = slider_->value();
    // A step equal to the one shown sends nothing.
    if (s == shown_) return;
    double v = fromSteps(s);
    ui::Value value = type_ == ui::DataType::Double ? ui::Value(v) : ui::Value(static_cast<int>(std::lround(v)));
    InputScope scope(context_);
    if (ui::userSetValue(panel_, control_, value) >= 0) context_.noteCommit(panel_, control_);
    reload();
}

void SliderView::refresh(const ui::Control& c) {
    requireUiThread();
    QSignalBlocker block(slider_);
    min_ = c.min;
    // A max not above min becomes min+100.
    max_ = c.max > c.min ? c.max : c.min + 100;
    if (type_ == ui::DataType::Double)
        slider_->setRange(0, 1000);
    else
        slider_->setRange(static_cast<int>(std::lround(min_)), static_cast<int>(std::lround(max_)));
    shown_ = toSteps(ui::detail::toDouble(c.value));
    slider_->setValue(shown_);
    // The value is read back because the slider clamps: 150 in 0..100 becomes 100, and commit
    // compares against that.
    shown_ = slider_->value();
}

PictureView::PictureView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), label_(new QLabel(parent)) {
    label_->setScaledContents(true);
}

void PictureView::refresh(const ui::Control& c) {
    requireUiThread();
    // An unchanged path does not reload the image.
    if (c.image == shown_) return;
    shown_ = c.image;
    QPixmap image;
    // An empty path or a failed load leaves a null pixmap, so the label shows no picture.
    if (!shown_.empty()) image.load(pathToQt(shown_));
    label_->setPixmap(image);
}

TimerView::TimerView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), holder_(new QWidget(parent)), timer_(new QTimer(holder_)) {
    holder_->hide();
    QObject::connect(timer_, &QTimer::timeout, holder_, [this] {
        InputScope scope(context_);
        // Each timeout is input to the model and runs inside an InputScope.
        ui::tickTimer(panel_, control_);
    });
}

void TimerView::refresh(const ui::Control& c) {
    requireUiThread();
    // The interval in seconds becomes milliseconds clamped to 1..2e9: 0.5 s gives 500, and 0 gives
    // 1.
    int ms = static_cast<int>(std::clamp(c.timer.interval * 1000.0, 1.0, 2e9));
    if (timer_->interval() != ms) timer_->setInterval(ms);
    // Starting and stopping follow the enabled flag, so a running timer is not restarted by a
    // refresh.
    if (c.timer.enabled && !timer_->isActive()) timer_->start();
    if (!c.timer.enabled && timer_->isActive()) timer_->stop();
}

CanvasView::CanvasView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent)
    : ControlView(context, panel, c.number), frame_(new QFrame(parent)) {
    frame_->setFrameShape(QFrame::Box);
    watchCommonInput(*this, frame_);
}

void CanvasView::refresh(const ui::Control&) {}

}  // namespace gui
