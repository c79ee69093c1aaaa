/*
 * Holds all of the simulated analyzer's state: link faults, received lines, settings, error and
 * status registers, pending output and the cycle clock. Executing a line goes through executeLine
 * and execute and its common, SCPI and short-form helpers, which all share config_, errors_ and
 * the registers. Output waits in out_, and scenarioTime maps analyzer time onto the scenario
 * through startMark_.
 */
#pragma once
// The analyzer's state machine behind sim::Analyzer (which adds the lock):
// command lines in, replies and cycle records out, time from the clock.
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "sim/analyzer.h"
#include "sim/command_line.h"
#include "sim/queries.h"
#include "sim/reply.h"
#include "sim/supply.h"

namespace sim {

inline constexpr double kNever = 1e9;

class AnalyzerModel {
public:
    AnalyzerModel(Scenario scenario, Pace pace);

    void receive(const char* data, size_t count);
    void deviceClear();
    void serialBreak();
    size_t available();
    size_t read(char* out, size_t max);
    int statusByte();
    void discardOutput();
    double secondsUntilOutput();
    Analyzer::Link link();
    void setFaults(const Faults& f) { faults_ = f; }
    const Faults& faults() const { return faults_; }
    void vanish(double seconds);
    void setLineLog(std::function<void(const std::string&)> log) { lineLog_ = std::move(log); }
    // Returns a copy of the logged lines, so the caller's vector stays as it is when lines_
    // changes later.
    std::vector<std::string> receivedLines() const { return {lines_.begin(), lines_.end()}; }
    int language() const { return language_; }
    bool packed() const { return packed_; }
    bool continuous() const { return continuous_; }
    long cycleRepliesSent() const { return cyclesSent_; }
    const Scenario& scenario() const { return scenario_; }

private:
    // Settings kept from command to command, each starting at its member initializer: all four
    // currentRange entries start at 16, all four voltageRange entries at 600, and the auto flags
    // at 1.
    struct Config {
        int extSensor[4]{}, autoCurrent[4]{1, 1, 1, 1}, autoVoltage[4]{1, 1, 1, 1};
        double currentRange[4]{16, 16, 16, 16}, voltageRange[4]{600, 600, 600, 600};
        ChannelScales scales;
        int mode = 2, sysd = 0, edit = 0, filter[2]{}, scpl = 0;
        int flps = 12, ftim = 600, hnrz = 36, gmul = 0;
        double gfrq = 10000;
        std::string formula;
        int digitalCondition[8]{};
    };

    void update();
    void powerOn();
    void reset();
    void clearInterface();
    void executeLine(const std::string& line);
    void execute(const Command& c, Reply& reply);
    bool executeCommon(const Command& c, Reply& reply);
    bool executeScpi(const Command& c, Reply& reply);
    bool executeShort(const Command& c, Reply& reply);
    bool executeShortSetting(const Command& c, const std::vector<std::string>& params, Reply& reply);
    void setRvt340Multiplier(const std::vector<std::string>& params);
    bool answerShortQuery(const std::string& header, Reply& reply);
    bool executeShortCommand(const Command& c, const std::vector<std::string>& params);
    // Sets target to the one integer parameter when it lies in lo..hi;
    // otherwise queues the error and returns false.
    bool setInt(const std::vector<std::string>& params, int& target, long lo, long hi);
    void snapshotQuery(const Command& c, Reply& reply);
    void answerData(const DataQuery& q, Reply& reply);
    void makeCycle(double duration);
    double analyzerNow() const;
    // With startMark_ at 12.5, analyzer second 20 is scenario second 7.5.
    double scenarioTime(double analyzerTime) const { return analyzerTime - startMark_; }
    CycleWords wordsAt(double cycleStart, double duration, long index, CycleValues& values) const;
    void emit(std::string bytes);
    // Bytes in out_ before head_ count as already read, so the unread count is the difference:
    // with out_ 30 bytes long and head_ at 12, 18 bytes are pending.
    size_t pending() const { return out_.size() - head_; }
    void error(int code);
    // Lines end in a carriage return only while the crOnly fault is set; otherwise they end in a
    // line feed.
    char terminator() const { return faults_.crOnly ? '\r' : '\n'; }
    std::string identity() const;
    void freeze();
    std::string takeErrors();

    Scenario scenario_;
    Pace pace_;
    Faults faults_;
    SupplyModel supply_;
    Config config_;
    // Link and power.
    bool gone_ = false;
    double goneUntil_ = 0;
    int64_t vanishEpoch_ = 0;
    double vanishClock_ = 0;
    bool stalled_ = false;
    double stalledUntil_ = 0;
    // Time: analyzer seconds since power-on.
    double clockOrigin_ = 0;
    double nextCycleStart_ = 0;
    double lastCycleDuration_ = 0.2;
    long cycleIndex_ = 0;
    double startMark_ = 0;
    int64_t powerOnEpoch_ = 0;
    bool measuring_ = true;
    // Dialogue.
    int language_ = 0;
    bool packed_ = false;
    bool continuous_ = false;
    std::vector<DataQuery> outputList_;
    std::deque<std::pair<int, std::string>> errors_;
    int ese_ = 0, sre_ = 0, esr_ = 0;
    std::string lineIn_;
    std::string out_;
    // Offset in out_ of the first byte a reader has not yet taken.
    size_t head_ = 0;
    long cyclesSent_ = 0;
    // Snapshot.
    bool frozen_ = false;
    double freezeIndexZero_ = 0;  // scenario time of sample 0
    int32_t sctt_ = 0;
    int32_t satr_ = 0, sbtr_ = 0;
    // Log.
    std::function<void(const std::string&)> lineLog_;
    std::deque<std::string> lines_;
};

}  // namespace sim
