/*
 * Ticks timer controls on demand. tickTimer first checks, in a short transaction, that the control
 * is an enabled timer. It then enters the busy guard so a tick never re-enters one still running,
 * bumps the tick count and fires EVENT_TIMER_TICK after the transactions have closed.
 * tickAllTimers takes a snapshot through timerControls before ticking each enabled timer, so
 * callbacks that change the model do not disturb the loop.
 */
#include "platform/ui/timers.h"

#include "platform/ui/busy.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"

namespace ui {

int tickTimer(int panel, int control) {
    {
        detail::Txn t;
        int status;
        Control* c = t.control(panel, control, status);
        if (!c) return status;
        if (c->kind != CtrlKind::Timer) return UIE_WRONG_KIND;
        // A disabled timer returns 0, the same as a skipped tick, not an error.
        if (!c->timer.enabled) return 0;
    }
    detail::Busy busy(panel, control, true);
    if (!busy.entered()) return 0;
    {
        detail::Txn t;
        int status;
        // The control is looked up again because it may have gone between the two transactions. If
        // it has, the count is not bumped but the event still fires.
        if (Control* c = t.control(panel, control, status)) ++c->timer.ticks;
    }
    int result = 0;
    CallCtrlCallback(panel, control, EVENT_TIMER_TICK, 0, 0, &result);
    return 1;
}

std::vector<TimerRef> timerControls() {
    detail::Txn t;
    std::vector<TimerRef> out;
    for (const auto& [h, p] : t.m.panels)
        for (const auto& [n, c] : p.controls)
            if (c.kind == CtrlKind::Timer) out.push_back({h, n, c.timer.interval, c.timer.enabled});
    return out;
}

int tickAllTimers() {
    int ran = 0;
    for (const auto& timer : timerControls())
        if (timer.enabled && tickTimer(timer.panel, timer.control) == 1) ++ran;
    return ran;
}

}  // namespace ui
