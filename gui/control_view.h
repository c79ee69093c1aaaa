#pragma once
// One widget class per control kind. A view shows a snapshot of its control
// and turns what the user does into the model's user-input calls; it keeps
// no state of its own beyond what the model gave it last.
#include <QPoint>
#include <QWidget>
#include <memory>

#include "platform/ui/model_types.h"

namespace gui {

// What views need of the host around them.
class ViewContext {
public:
    virtual ~ViewContext() = default;
    // A commit reached the model from this control (ends a modal commit wait).
    virtual void noteCommit(int panel, int control) = 0;
    // A right click at panel coordinates (top, left), seen at global on screen.
    virtual void noteRightClick(int panel, int top, int left, QPoint global) = 0;
    // The content of a tab sheet's panel, to be placed in a tab page.
    virtual QWidget* sheetContent(int sheetPanel) = 0;
    // Brackets the handling of one user input. Callbacks run inside it and
    // may discard the very panel being handled (even from a nested event
    // loop), so windows are only deleted once no input is being handled.
    virtual void beginInput() = 0;
    virtual void endInput() = 0;
    // A widget replaced while an input is handled (a menu bar rebuilt under
    // its own command): deleted only once Qt has left the code of that input.
    virtual void retire(QObject* object) = 0;
};

class InputScope {
public:
    explicit InputScope(ViewContext& context) : context_(context) { context_.beginInput(); }
    ~InputScope() { context_.endInput(); }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    ViewContext& context_;
};

class ControlView {
public:
    ControlView(ViewContext& context, int panel, int control) : context_(context), panel_(panel), control_(control) {}
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    virtual QWidget* widget() = 0;
    // Shows the model's state; never calls back into the model's input.
    virtual void refresh(const ui::Control& c) = 0;
    // Whether the view draws the control's label itself (buttons, graphs).
    virtual bool ownsLabel() const { return false; }
    // The model's index of the line shown at a point on the screen: kNoRow
    // off the lines (or for controls without lines), kGoneRow for a line the
    // model no longer holds.
    static constexpr int kNoRow = -1, kGoneRow = -2;
    virtual int rowAt(QPoint /*global*/, const ui::Control& /*now*/) const { return kNoRow; }

    int panel() const { return panel_; }
    int control() const { return control_; }
    ViewContext& context() const { return context_; }
    // Re-reads the control from the model (after an input the model may veto).
    void reload();

protected:
    ViewContext& context_;
    int panel_, control_;
};

std::unique_ptr<ControlView> createControlView(ViewContext& context, int panel, const ui::Control& c, QWidget* parent);

// Installs the handling every control shares: focus changes and right clicks
// go to the model.
void watchCommonInput(ControlView& view, QWidget* target);

}  // namespace gui
