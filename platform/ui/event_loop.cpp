/*
 * Keeps the quit flag and code, the wait-cursor and pointer-shape settings and the last reported
 * mouse position in file-local state, and maps the public calls onto the installed host and the
 * UI-thread queue. Cursor setters record a Pointer change through a model transaction so the front
 * end picks up the new shape. The mouse state has its own mutex, apart from the model's
 * transactions.
 */
#include "platform/ui/event_loop.h"

#include <atomic>
#include <mutex>

#include "platform/threads/ui_thread.h"
#include "platform/ui/busy.h"
#include "platform/ui/events.h"
#include "platform/ui/host.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"

namespace ui {
namespace {

std::atomic<bool> quitRequested{false};
std::atomic<int> quitCode{0};
std::atomic<int> waitCursor{0};
std::atomic<int> mouseCursor{VAL_DEFAULT_CURSOR};

struct Mouse {
    std::mutex mutex;
    int panel = 0, x = 0, y = 0;
    bool left = false, right = false;
};

Mouse& mouse() {
    static Mouse m;
    return m;
}

void pointerChanged() {
    detail::Txn t;
    t.changed(ChangeKind::Pointer, 0);
}

}  // namespace

int RunUserInterface() {
    // Only a run that found no UI thread claims it and later releases it, so a nested run leaves
    // the outer owner in place.
    bool declared = !threads::hasUiThread();
    if (declared) threads::setUiThread();
    // Cleared on entry so a quit from an earlier run does not end this one at once.
    quitRequested = false;
    host().runEventLoop([] { return quitRequested.load(); });
    if (declared) threads::clearUiThread();
    return quitCode.load();
}

int QuitUserInterface(int code) {
    // The code is stored before the flag, so a loop that sees the flag set returns the new code.
    quitCode = code;
    quitRequested = true;
    threads::wakeUiWaiters();
    host().quitEventLoop();
    return UIE_NO_ERROR;
}

int ProcessSystemEvents() {
    if (detail::inTimerCallback()) return UIE_NO_ERROR;
    // Only the UI thread serves its own queue; any other thread just lets the host handle pending
    // input.
    if (threads::onUiThread()) threads::serveUiQueue();
    host().processEvents();
    return UIE_NO_ERROR;
}

int ProcessDrawEvents() { return UIE_NO_ERROR; }

int SetSleepPolicy(int) { return UIE_NO_ERROR; }

void Beep() {
    threads::runOnUiThread([] { host().beep(); });
}

int GetUserEvent(int panel, const std::vector<int>& controls, int& control) {
    {
        // The handle check sits in its own block, so its transaction has ended before the wait on
        // the UI thread begins.
        detail::Txn t;
        if (!t.panel(panel)) return UIE_BAD_HANDLE;
    }
    int answered = -1;
    threads::runOnUiThread([&] { answered = host().waitForCommit(panel, controls); });
    // A negative answer from the host is returned as the status, and control is left untouched.
    if (answered < 0) return answered;
    control = answered;
    return EVENT_COMMIT;
}

int SetWaitCursor(int on) {
    waitCursor = on ? 1 : 0;
    pointerChanged();
    return UIE_NO_ERROR;
}

int GetWaitCursor() { return waitCursor.load(); }

int SetMouseCursor(int shape) {
    // Accepts only the PointerShape values 0 to 4.
    if (shape < VAL_DEFAULT_CURSOR || shape > VAL_DRAG_CURSOR) return UIE_BAD_VALUE;
    mouseCursor = shape;
    pointerChanged();
    return UIE_NO_ERROR;
}

int GetMouseCursor() { return mouseCursor.load(); }

void setMousePosition(int panel, int x, int y, bool leftDown, bool rightDown) {
    auto& m = mouse();
    std::lock_guard lock(m.mutex);
    m.panel = panel;
    m.x = x;
    m.y = y;
    m.left = leftDown;
    m.right = rightDown;
}

int GetRelativeMouseState(int panel, int control, int& x, int& y, int& leftDown, int& rightDown) {
    Rect r;
    {
        // The rectangle is copied out and the transaction closed before the mouse mutex is taken,
        // so the two are never held together.
        detail::Txn t;
        int status;
        Control* c = t.control(panel, control, status);
        if (!c) return status;
        r = c->rect;
    }
    auto& m = mouse();
    std::lock_guard lock(m.mutex);
    // For example, the mouse at (120, 80) over a control whose rect starts at left 100, top 50
    // gives x 20 and y 30.
    x = m.x - r.left;
    y = m.y - r.top;
    leftDown = m.left;
    rightDown = m.right;
    return UIE_NO_ERROR;
}

}  // namespace ui
