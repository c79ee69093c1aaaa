/*
 * Keeps input out of callbacks that are still running: each Busy claims its panel/control pair in
 * a shared multiset under a mutex and releases it when destroyed.
 */
#include "platform/ui/busy.h"

#include <mutex>
#include <set>
#include <utility>

namespace ui::detail {
namespace {

std::mutex mutex;
std::multiset<std::pair<int, int>> running;
// Counted per thread, so timer callbacks on another thread do not affect inTimerCallback here.
thread_local int timerDepth = 0;

}  // namespace

Busy::Busy(int panel, int control, bool timer) : panel_(panel), control_(control), timer_(timer) {
    std::lock_guard lock(mutex);
    // A second claim while the pair is held does not enter, and its destructor then does nothing.
    entered_ = running.count({panel, control}) == 0;
    if (entered_) {
        running.insert({panel, control});
        if (timer_) ++timerDepth;
    }
}

Busy::~Busy() {
    if (!entered_) return;
    std::lock_guard lock(mutex);
    running.erase(running.find({panel_, control_}));
    if (timer_) --timerDepth;
}

bool inTimerCallback() { return timerDepth > 0; }

}  // namespace ui::detail
