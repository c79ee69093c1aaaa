#include "sim/logger/logger_clock.h"

#include <algorithm>

namespace sim {

void LoggerClock::sleep(double seconds) {
    constexpr double kStep = 0.2;
    while (seconds > 0) {
        const double step = std::min(seconds, kStep);
        time_.advance(step);
        seconds -= step;
        // What goes wrong stays on the drive and in lastError(), where the tests look.
        logger_.poll();
    }
}

}  // namespace sim
