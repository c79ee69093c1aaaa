#pragma once
// The simulated power analyzer: one model of its command set that every link
// (in-process, pseudo-terminal, TCP) drives. Thread-safe: every call locks.
//
// Time runs on the injectable clock (clk::Timer): real time, X times faster,
// or "max", where the next cycle is made as soon as the host has read the last.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sim/scenario.h"

namespace sim {

struct Pace {
    double factor = 1.0;  // analyzer seconds per clock second
    bool max = false;     // next cycle once the host has taken the last
    static Pace realTime() { return {}; }
    static Pace times(double f) { return {f, false}; }
    static Pace asFastAsRead() { return {1.0, true}; }
};

class AnalyzerModel;

class Analyzer {
public:
    explicit Analyzer(Scenario scenario = Scenario{}, Pace pace = {});
    ~Analyzer();
    Analyzer(const Analyzer&) = delete;
    Analyzer& operator=(const Analyzer&) = delete;

    // Bytes from the host. A line feed ends a command line (a carriage return
    // before it is dropped); a NUL byte is a break.
    void receive(const char* data, size_t count);
    void receive(std::string_view text) { receive(text.data(), text.size()); }
    void deviceClear();  // GPIB device clear: queues emptied, continuous output off, SCPI
    void serialBreak();  // the same on a serial line

    // Towards the host. Each call first makes the cycles that are due.
    size_t available();
    size_t read(char* out, size_t max);
    std::string readAll();
    int statusByte();  // 0x10 (MAV) while output is queued; -1 while gone
    void discardOutput();

    // Clock seconds until new output can appear without new input (0 when some
    // is waiting, a large number when none will come).
    double secondsUntilOutput();

    enum class Link { Up, Stalled, Gone };
    Link link();

    // Faults switched at run time (the scenario gives the initial ones).
    void setFaults(const Faults& faults);
    Faults faults();
    // Gone from now on for the given clock seconds, then back as after power-on.
    void vanish(double seconds);

    // Every command line received, as received (without its line feed).
    void setLineLog(std::function<void(const std::string&)> log);
    std::vector<std::string> receivedLines();  // the last 1000 lines

    // State for tests and logs.
    int language();  // 0 SCPI, 1 short
    bool packedFormat();
    bool continuousOutput();
    long cycleRepliesSent();
    Scenario scenario();

private:
    std::mutex mutex_;
    std::unique_ptr<AnalyzerModel> model_;
};

}  // namespace sim
