/*
 * Routes time through one process-wide atomic pointer. current() uses the installed clock or falls
 * back to a static real clock. ScopedClock swaps its clock in and puts the previous pointer back
 * when it is destroyed, so nested scopes must unwind in reverse order. The civil-date helpers
 * convert between dates and counts of days or seconds since 1970-01-01. VirtualClock uses them to
 * turn its microsecond counter, offset by its start date, into wall-clock time.
 */
#include "platform/clock/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace clk {
namespace {

class RealClock final : public Clock {
public:
    double monotonic() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
    void sleep(double seconds) override {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
    DateTime now() override {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    }
};

std::atomic<Clock*> installed{nullptr};

}  // namespace

Clock& realClock() {
    static RealClock c;
    return c;
}

Clock& current() {
    Clock* c = installed.load();
    return c ? *c : realClock();
}

ScopedClock::ScopedClock(Clock& c) : previous_(installed.exchange(&c)) {}
ScopedClock::~ScopedClock() { installed.store(previous_); }

int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March so the leap day falls last; January and February belong to the
    // year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Example, 1970-01-01: y=1969, era=4, yoe=369, doy=306, doe=135080; 4*146097+135080=719468,
    // minus 719468 gives 0.
    return era * 146097 + doe - 719468;
}

int64_t toEpochSeconds(const DateTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

DateTime fromEpochSeconds(int64_t s) {
    // Floor division keeps rem in [0, 86399] for times before 1970: s=-1 gives days=-1, rem=86399.
    int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
    int64_t rem = s - days * 86400;
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    DateTime t;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

VirtualClock::VirtualClock(DateTime start) : startEpoch_(toEpochSeconds(start)) {}

double VirtualClock::monotonic() { return static_cast<double>(micros_.load()) * 1e-6; }

void VirtualClock::advance(double seconds) {
    // Rounds to the nearest microsecond; zero or negative amounts are ignored, so virtual time
    // never runs back.
    if (seconds > 0) micros_.fetch_add(static_cast<int64_t>(seconds * 1e6 + 0.5));
}

void VirtualClock::sleep(double seconds) {
    advance(seconds);
    // No real time passes, so yielding gives other threads a chance to run.
    std::this_thread::yield();
}

// Whole seconds only: the integer division drops the fraction of a second.
DateTime VirtualClock::now() { return fromEpochSeconds(startEpoch_ + micros_.load() / 1000000); }

double Timer() { return current().monotonic(); }
void Delay(double seconds) { current().sleep(seconds); }
DateTime GetSystemDateTime() { return current().now(); }

}  // namespace clk
