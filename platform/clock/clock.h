#pragma once
// The run-time's time services (Timer, Delay, the PC's date and time) behind one
// injectable clock, so tests and the simulators can run in virtual time.
#include <atomic>
#include <cstdint>

namespace clk {

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual double monotonic() = 0;  // seconds since an arbitrary origin
    virtual void sleep(double seconds) = 0;
    virtual DateTime now() = 0;  // local wall-clock date and time
    virtual bool isVirtual() const { return false; }
};

// The real machine clock.
Clock& realClock();

// Virtual time: sleeping advances the time at once, so waits cost nothing.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(DateTime start = {2024, 1, 1, 0, 0, 0});
    double monotonic() override;
    void sleep(double seconds) override;
    DateTime now() override;
    bool isVirtual() const override { return true; }
    void advance(double seconds);

private:
    std::atomic<int64_t> micros_{0};
    int64_t startEpoch_;
};

// Installs a clock for the scope's life and restores the previous one.
class ScopedClock {
public:
    explicit ScopedClock(Clock& c);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

Clock& current();

// The run-time operations under their own names.
double Timer();
void Delay(double seconds);
DateTime GetSystemDateTime();

// Civil-date helpers shared by the virtual clock and the simulators.
int64_t daysFromCivil(int y, int m, int d);
DateTime fromEpochSeconds(int64_t seconds);
int64_t toEpochSeconds(const DateTime& t);

}  // namespace clk
