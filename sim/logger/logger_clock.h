#pragma once
// Virtual time in which the simulated logger lives beside the code under
// test: every pause on this clock advances the virtual time in steps of one
// cycle and lets the logger look at its drive after each step, so a wait for
// the logger's answer costs no real time and always sees it in order.
#include "platform/clock/clock.h"
#include "sim/logger/mrl5_logger.h"

namespace sim {

class LoggerClock final : public clk::Clock {
public:
    LoggerClock(clk::VirtualClock& time, Mrl5Logger& logger) : time_(time), logger_(logger) {}
    double monotonic() override { return time_.monotonic(); }
    clk::DateTime now() override { return time_.now(); }
    bool isVirtual() const override { return true; }
    void sleep(double seconds) override;

private:
    clk::VirtualClock& time_;
    Mrl5Logger& logger_;
};

}  // namespace sim
