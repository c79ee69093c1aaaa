#pragma once
// Timer controls tick only when told: the front end ticks them by their
// interval, tests tick them by hand. A tick of a disabled timer, or one whose
// previous tick has not returned, does nothing.
#include <vector>

namespace ui {

struct TimerRef {
    int panel = 0, control = 0;
    double interval = 0;
    bool enabled = false;
};

// Fires EVENT_TIMER_TICK; returns 1 when it ran, 0 when skipped.
int tickTimer(int panel, int control);
// Ticks every enabled timer once; returns how many ran.
int tickAllTimers();
std::vector<TimerRef> timerControls();

}  // namespace ui
