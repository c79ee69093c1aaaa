#pragma once
// How often long work on the user-interface thread lets the front end serve
// its windows: often enough that they repaint and a Cancel press is seen at
// once, seldom enough that serving them costs the work next to nothing.
#include "platform/threads/ui_thread.h"

namespace ui {

// The pause between two servings of the front end's event loop: the same as
// between the repaints of the user-interface thread's other waits.
inline constexpr double kServeInterval = threads::kUiIdleIntervalMs / 1000.0;

// How many asks of work that asks at every record share one look at the
// clock: reading it costs more than a record's step, and a few dozen
// records take microseconds.
inline constexpr int kAsksPerLook = 32;

// How a host's progress dialogs are paced: their asks look at the clock on
// every asksPerLook-th ask and reach the host at most once per interval.
struct PacerRule {
    double interval = kServeInterval;
    int asksPerLook = kAsksPerLook;
};

// due() is true at most once per interval of the injectable clock; the
// first call is due. It looks at the clock on every asksPerLook-th call
// only, so once the interval is over it is due within that many calls.
class EventPacer {
public:
    explicit EventPacer(double interval = kServeInterval, int asksPerLook = 1)
        : interval_(interval), asksPerLook_(asksPerLook) {}
    bool due();

private:
    double interval_;
    int asksPerLook_;
    int asks_ = 0;
    double last_ = 0;
    bool started_ = false;
};

// A wait of the given seconds on the injectable clock. On the UI thread the
// queued work is served and the front end repaints (Host::keepPainting) every
// kServeInterval meanwhile; elsewhere it is a plain Delay.
void DelayServingEvents(double seconds);

}  // namespace ui
