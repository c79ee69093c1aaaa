/*
 * Turns a model control into the Qt view for its kind, and a Qt key press into the model's key
 * code. createControlView must run on the UI thread. A numeric control holding a string gets the
 * string view, toggles and binary switches share the checkable view around different widgets, and
 * a kind the switch does not list gets a canvas view. modelKey gives arrows, Enter and Escape the
 * model's virtual keys, gives Ctrl with a letter the upper-case letter, gives other single Latin-1
 * characters their code, and gives 0 for the rest.
 */
#include "gui/ui_thread.h"
#include "gui/views.h"
#include "platform/ui/events.h"

namespace gui {

std::unique_ptr<ControlView> createControlView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent) {
    requireUiThread();
    using K = ui::CtrlKind;
    switch (c.kind) {
    case K::Numeric:
        // A numeric control whose data type is String is edited as text.
        if (c.type == ui::DataType::String) return std::make_unique<StringView>(context, panel, c, parent);
        return std::make_unique<NumericView>(context, panel, c, parent);
    case K::String:
        return std::make_unique<StringView>(context, panel, c, parent);
    case K::TextMessage:
        return std::make_unique<TextMessageView>(context, panel, c, parent);
    case K::TextBox:
        return std::make_unique<TextBoxView>(context, panel, c, parent);
    case K::CommandButton:
        return std::make_unique<ButtonView>(context, panel, c, parent);
    case K::Toggle:
        // Here the widget is made, parented to parent, and handed to the view instead of the
        // parent.
        return std::make_unique<CheckableView>(context, panel, c, new QPushButton(parent));
    case K::BinarySwitch:
        return std::make_unique<CheckableView>(context, panel, c, new QCheckBox(parent));
    case K::Led:
        return std::make_unique<LedView>(context, panel, c, parent);
    case K::Ring:
        return std::make_unique<RingView>(context, panel, c, parent);
    case K::ListBox:
    case K::Checklist:
        return std::make_unique<ListView>(context, panel, c, parent);
    case K::Slider:
        return std::make_unique<SliderView>(context, panel, c, parent);
    case K::Picture:
        return std::make_unique<PictureView>(context, panel, c, parent);
    case K::Timer:
        return std::make_unique<TimerView>(context, panel, c, parent);
    case K::Canvas:
        return std::make_unique<CanvasView>(context, panel, c, parent);
    case K::Tab:
        return std::make_unique<TabView>(context, panel, c, parent);
    case K::Graph:
        return std::make_unique<GraphView>(context, panel, c, parent);
    }
    // This is reached only by a kind value outside the listed cases.
    return std::make_unique<CanvasView>(context, panel, c, parent);
}

int modelKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    int mods = 0;
    // Ctrl becomes the model's menu-key modifier, and both modifiers stay on the special keys
    // below.
    if (modifiers & Qt::ControlModifier) mods |= ui::VAL_MENUKEY_MODIFIER;
    if (modifiers & Qt::ShiftModifier) mods |= ui::VAL_SHIFT_MODIFIER;
    switch (qtKey) {
    case Qt::Key_Up:
        return mods | ui::VAL_UP_ARROW_VKEY;
    case Qt::Key_Down:
        return mods | ui::VAL_DOWN_ARROW_VKEY;
    case Qt::Key_Left:
        return mods | ui::VAL_LEFT_ARROW_VKEY;
    case Qt::Key_Right:
        return mods | ui::VAL_RIGHT_ARROW_VKEY;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return mods | ui::VAL_ENTER_VKEY;
    case Qt::Key_Escape:
        return mods | ui::VAL_ESC_VKEY;
    default:
        break;
    }
    // With Ctrl the key's letter in upper case (Ctrl+C is the modifier plus 'C').
    if ((modifiers & Qt::ControlModifier) && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return mods | qtKey;
    // Shift is dropped because the text already is the shifted character ('A', not Shift plus
    // 'a'); control characters and anything above Latin-1 fall through to 0.
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x100)
        return (mods & ~ui::VAL_SHIFT_MODIFIER) | text[0].unicode();
    return 0;
}

}  // namespace gui
