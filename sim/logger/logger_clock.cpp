#include "sim/logger/logger_clock.h"

#include <algorithm>

namespace sim {

void LoggerClock::sleep(double seconds) {
    constexpr double kStep = 0.2;
    while (seconds > 0) {
        const double step = std::min(seconds, kStep);
        time_.advance(step);
        seconds -= step;
        logger_.poll();
    }
}

}  // namespace sim
