#include "platform/ui/event_pacer.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/host.h"

namespace ui {
namespace {
// Below a microsecond a wait is over: neither clock sleeps for less.
constexpr double kNegligible = 1e-6;
}  // namespace

bool EventPacer::due() {
    if (started_ && ++asks_ < asksPerLook_) return false;
    asks_ = 0;
    const double now = clk::Timer();
    if (started_ && now - last_ < interval_) return false;
    started_ = true;
    last_ = now;
    return true;
}

void DelayServingEvents(double seconds) {
    if (!threads::onUiThread()) {
        clk::Delay(seconds);
        return;
    }
    const double end = clk::Timer() + seconds;
    double left = seconds;
    do {
        // The same serving as every other wait of the UI thread: queued work,
        // then the front end repaints, taking no input meanwhile.
        threads::serveUiQueue();
        host().keepPainting();
        clk::Delay(std::min(left, kServeInterval));
        left = end - clk::Timer();
    } while (left >= kNegligible);
}

}  // namespace ui
