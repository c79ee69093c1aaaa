/*
 * Simulates the analyzer's command set and its timed measurement cycles. Bytes from the host are
 * split into lines and each line into commands. Each command goes first to the common headers,
 * then to the SCPI or short-language handler chosen by language_, and replies and errors collect
 * in a Reply and an error queue. update() runs at the start of the input, output and status calls:
 * it brings back a vanished analyzer, ends stalls and makes every cycle whose end has passed on
 * the paced clock. During continuous output each cycle appends the answers of the output list to
 * out_, whose pending bytes are those after head_.
 */
#include "sim/analyzer_model.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/clock/clock.h"
#include "shared/datetime_words.h"

namespace sim {
namespace {

// 4 MiB; a cycle is dropped while more than this is pending.
constexpr size_t kOutputLimit = size_t{4} << 20;  // the analyzer's output buffer
// A line longer than this is discarded and queues an input buffer overrun.
constexpr size_t kLineLimit = 65536;
constexpr size_t kLinesKept = 1000;
// Capacity of the error queue; see error() for what happens when it is full.
constexpr size_t kErrorsKept = 20;
// Seconds of samples a frozen snapshot holds, which together with gfrq sets SBTR.
constexpr double kSampleBufferSeconds = 10.0;
// Upper bound on the samples a single WAVE query may return.
constexpr long kMaxSamplesPerQuery = 4'000'000;

const char* errorText(int code) {
    switch (code) {
    case kParameterNotAllowed:
        return "Parameter not allowed";
    case kMissingParameter:
        return "Missing parameter";
    case kUndefinedHeader:
        return "Undefined header";
    case kDataOutOfRange:
        return "Data out of range";
    case kIllegalParameterValue:
        return "Illegal parameter value";
    case kQueueOverflow:
        return "Queue overflow";
    case kInputBufferOverrun:
        return "Input buffer overrun";
    default:
        return "Error";
    }
}

// The error of a header given too few or too many parameters.
int countError(const std::vector<std::string>& params) {
    return params.empty() ? kMissingParameter : kParameterNotAllowed;
}

// The error of a parameter missing or not one the header takes.
int valueError(const std::vector<std::string>& params) {
    return params.empty() ? kMissingParameter : kIllegalParameterValue;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Accepts a leading '+', which from_chars rejects, and refuses empty text and trailing characters:
// "+12" gives 12, while "12a" and "+" fail.
bool toInt(std::string_view s, long& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// Same rules as toInt, and also refuses the infinities and NaN that from_chars can parse.
bool toDouble(std::string_view s, double& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// The one parameter in capitals, for headers that take a keyword; empty
// unless there is exactly one.
std::string keyword(const std::vector<std::string>& params) { return params.size() == 1 ? upper(params[0]) : ""; }

// Shortest text that reads back to the same double, so 0.1 gives "0.1".
std::string formatNumber(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

AnalyzerModel::AnalyzerModel(Scenario scenario, Pace pace)
    : scenario_(std::move(scenario)), pace_(pace), faults_(scenario_.faults), supply_(scenario_) {
    // A zero, negative or NaN factor falls back to real time, since analyzer time is clock time
    // multiplied by it.
    if (!(pace_.factor > 0)) pace_.factor = 1.0;
    // The analyzer's date and time at power-on comes from the scenario, or from the host's current
    // time when the scenario gives none.
    powerOnEpoch_ = clk::toEpochSeconds(scenario_.powerOn ? *scenario_.powerOn : clk::GetSystemDateTime());
    powerOn();
}

// Restarts analyzer time at zero on a fresh clock origin, drops queues, registers and pending I/O,
// then applies the reset settings. It runs at construction and on return from vanish.
void AnalyzerModel::powerOn() {
    clockOrigin_ = clk::Timer();
    nextCycleStart_ = 0;
    // Gives the data queries and freeze() a cycle length before any cycle has run.
    lastCycleDuration_ = supply_.cycleDuration(0);
    cycleIndex_ = 0;
    startMark_ = 0;
    measuring_ = true;
    errors_.clear();
    ese_ = sre_ = esr_ = 0;
    cyclesSent_ = 0;
    outputList_.clear();
    lineIn_.clear();
    out_.clear();
    head_ = 0;
    reset();
}

// The *RST state: SCPI, ASCII, continuous output off, no output list, default Config, measuring
// and unfrozen. The error queue, status registers and I/O buffers are kept.
void AnalyzerModel::reset() {
    language_ = 0;
    packed_ = false;
    continuous_ = false;
    outputList_.clear();
    config_ = Config{};
    measuring_ = true;
    frozen_ = false;
}

// Device clear and break: drops the partial input line and all pending output, ends continuous
// output and returns to SCPI, while keeping settings and errors.
void AnalyzerModel::clearInterface() {
    lineIn_.clear();
    out_.clear();
    head_ = 0;
    continuous_ = false;
    language_ = 0;
}

// Analyzer seconds since power-on. In max pace this is the start of the next cycle, so time only
// advances when a cycle is made.
double AnalyzerModel::analyzerNow() const {
    if (pace_.max) return nextCycleStart_;
    // Three clock seconds at factor 2 give 6 analyzer seconds.
    return (clk::Timer() - clockOrigin_) * pace_.factor;
}

void AnalyzerModel::update() {
    const double now = clk::Timer();
    if (gone_) {
        if (now < goneUntil_) return;
        // Back after a reboot; its clock went on while it was off.
        gone_ = false;
        // Gone for 5 clock seconds at factor 2 puts the date 10 seconds past the moment of
        // vanishing.
        powerOnEpoch_ = vanishEpoch_ + static_cast<int64_t>((now - vanishClock_) * (pace_.max ? 1.0 : pace_.factor));
        powerOn();
        return;
    }
    // A stall with no duration keeps stalledUntil_ at 1e300, so it never ends here.
    if (stalled_ && now >= stalledUntil_) stalled_ = false;
    if (!pace_.max) {
        const double a = analyzerNow();
        // Makes each cycle whose end is not after now. With 0.2 s cycles, next start 1.0 and now
        // 1.45, it makes the cycles 1.0–1.2 and 1.2–1.4, then stops because the next would end at
        // 1.6.
        for (;;) {
            const double d = supply_.cycleDuration(scenarioTime(nextCycleStart_));
            // The 1e-9 slack absorbs rounding when a cycle ends exactly at now.
            if (nextCycleStart_ + d > a + 1e-9) break;
            makeCycle(d);
            // A cycle can trigger the vanish fault, after which no further cycles are made.
            if (gone_) return;
        }
    } else if (continuous_ && !faults_.silent && !stalled_ && pending() == 0 && !outputList_.empty()) {
        makeCycle(supply_.cycleDuration(scenarioTime(nextCycleStart_)));
    }
}

// Fills the values and status words of the cycle that starts at analyzer time start. The returned
// words point at values, so the caller's values must outlive them.
CycleWords AnalyzerModel::wordsAt(double start, double duration, long index, CycleValues& values) const {
    const double ts = scenarioTime(start);
    supply_.cycle(ts, duration, config_.hnrz, config_.scales, values);
    CycleWords w;
    w.values = &values;
    // The date and time word is power-on time plus the whole seconds to the cycle start.
    const clk::DateTime dt = clk::fromEpochSeconds(powerOnEpoch_ + static_cast<int64_t>(std::floor(start + 1e-9)));
    w.date = kd::makeDateWord(dt.year, dt.month, dt.day);
    w.time = kd::makeTimeWord(dt.hour, dt.minute, dt.second);
    const double n = scenario_.firstCount + static_cast<double>(index);
    // The counter wraps at 16 bits: a first count of 65000 plus index 600 gives 64.
    w.count = static_cast<float>(std::fmod(n, 65536.0));
    w.cycr = static_cast<float>(duration);
    w.fsta = measuring_ ? 2 : 1;
    const long e = std::max(0L, static_cast<long>(std::floor(ts + 1e-9)));
    const long ftim = config_.ftim;
    const long total = static_cast<long>(config_.flps) * ftim;
    // Seconds left in the current filter period and in the whole run of flps periods. With ftim
    // 10, flps 3 and e 25, both fstr and fltr are 5.
    w.fstr = static_cast<int32_t>(ftim - e % ftim);
    w.fltr = static_cast<int32_t>(total - e % total);
    w.sctc = static_cast<int32_t>(n);
    return w;
}

// Advances analyzer time by one cycle. Only while continuous output is on, not silenced and the
// output list is non-empty does it also queue that cycle's reply, shaped by the injected faults.
void AnalyzerModel::makeCycle(double duration) {
    const double start = nextCycleStart_;
    const long index = cycleIndex_;
    nextCycleStart_ += duration;
    lastCycleDuration_ = duration;
    ++cycleIndex_;
    if (!continuous_ || faults_.silent || outputList_.empty()) return;
    // The vanish and stall faults fire once, when the count of sent cycles reaches their
    // threshold, and are then disarmed by setting them to -1.
    if (faults_.vanishAfter >= 0 && cyclesSent_ >= faults_.vanishAfter) {
        faults_.vanishAfter = -1;
        vanish(faults_.vanishSeconds);
        return;
    }
    if (faults_.stallAfter >= 0 && cyclesSent_ >= faults_.stallAfter) {
        faults_.stallAfter = -1;
        stalled_ = true;
        // A stall without a duration lasts practically forever.
        stalledUntil_ = faults_.stallSeconds > 0 ? clk::Timer() + faults_.stallSeconds : 1e300;
    }
    // A dropped cycle is not counted, so the fault periods count only cycles that were sent.
    if (pending() > kOutputLimit) return;  // the output buffer is full: this cycle is lost
    const long n = ++cyclesSent_;
    // With k 3 it fires on the 3rd, 6th and 9th sent cycle; with k 0 or below it never fires.
    auto every = [n](int k) { return k > 0 && n % k == 0; };
    CycleValues values;
    CycleWords w = wordsAt(start, duration, index, values);
    if (every(faults_.badFstaEvery)) w.fsta = 1;
    size_t entries = outputList_.size();
    // Leaves the last list entry out of this reply.
    if (every(faults_.shortEvery)) --entries;
    Reply reply(packed_);
    reply.bytes().reserve(4 * entries + 2000);
    for (size_t i = 0; i < entries; ++i) appendAnswer(outputList_[i], w, reply);
    std::string bytes = reply.finish(terminator());
    if (every(faults_.garbleEvery)) bytes.insert(bytes.begin(), 'X');
    // Queues the same reply twice, as two consecutive messages.
    if (every(faults_.repeatCountEvery)) {
        std::string copy = bytes;
        emit(std::move(bytes));
        emit(std::move(copy));
    } else {
        emit(std::move(bytes));
    }
}

// With nothing pending the buffer is replaced, which also drops the prefix already read; otherwise
// the bytes go after what is pending.
void AnalyzerModel::emit(std::string bytes) {
    if (pending() == 0) {
        out_ = std::move(bytes);
        head_ = 0;
    } else {
        out_.append(bytes);
    }
}

// Keeps at most 20 errors. Once the queue is full, the newest slot is overwritten with a queue
// overflow, so the 21st and every later error read as one overflow at the end.
void AnalyzerModel::error(int code) {
    if (errors_.size() >= kErrorsKept) {
        errors_.back() = {kQueueOverflow, errorText(kQueueOverflow)};
        return;
    }
    errors_.emplace_back(code, errorText(code));
}

// A fault substitutes a foreign identity; otherwise the reply is a fixed maker name followed by
// the scenario's model, serial and firmware.
std::string AnalyzerModel::identity() const {
    if (faults_.foreignId) return "ACME Instruments,DMM-100,000042,1.0";
    return "VUK TEMBRA Rorereriri Systems GmbH," + scenario_.model + "," + scenario_.serial + "," + scenario_.firmware;
}

// Processes bytes one at a time: NUL clears the interface mid-stream, a line feed executes the
// collected line, and an over-long line is dropped with an overrun error while its remaining bytes
// start a new line.
void AnalyzerModel::receive(const char* data, size_t count) {
    update();
    if (gone_) return;
    for (size_t i = 0; i < count; ++i) {
        const char c = data[i];
        if (c == '\0') {
            clearInterface();
        } else if (c == '\n') {
            std::string line = std::move(lineIn_);
            lineIn_.clear();
            if (!line.empty() && line.back() == '\r') line.pop_back();
            executeLine(line);
            // A command can make the analyzer vanish, and the rest of the input is then lost.
            if (gone_) return;
        } else if (lineIn_.size() < kLineLimit) {
            lineIn_.push_back(c);
        } else {
            lineIn_.clear();
            error(kInputBufferOverrun);
        }
    }
}

void AnalyzerModel::executeLine(const std::string& line) {
    // Only the last 1000 lines are kept for receivedLines().
    if (lines_.size() >= kLinesKept) lines_.pop_front();
    lines_.push_back(line);
    if (lineLog_) lineLog_(line);
    // The echo is queued before the line's reply.
    if (faults_.echo && !faults_.silent) emit(line + "\n");
    // The reply keeps the format that was in force when the line began.
    Reply reply(packed_);
    bool listing = false;
    std::vector<DataQuery> list;
    for (const Command& c : splitCommandLine(line)) {
        // After ACTN, each data query joins the list. A malformed one queues its error and is left
        // out, while other commands on the line still run.
        if (listing && isDataQuery(c)) {
            DataQuery q;
            if (int e = parseDataQuery(c, q))
                error(e);
            else
                list.push_back(q);
            continue;
        }
        if (language_ == 1 && c.base == "ACTN" && !c.query && c.suffix < 0) {
            // The queries behind ACTN on this line become the output list; they
            // are not answered now, only by the cycles of continuous output.
            if (!c.params.empty()) error(kParameterNotAllowed);
            listing = true;
            list.clear();
            continue;
        }
        execute(c, reply);
    }
    // Only a line with ACTN replaces the list. ACTN followed by no query empties it, which stops
    // continuous cycles from sending.
    if (listing) outputList_ = std::move(list);
    // All answers of the line go out together as one message, and only if something was answered.
    if (!reply.empty() && !faults_.silent) emit(reply.finish(terminator()));
}

void AnalyzerModel::execute(const Command& c, Reply& reply) {
    // Common headers are tried first, then those of the current language, and anything left is an
    // undefined header.
    if (executeCommon(c, reply)) return;
    if (language_ == 0 ? executeScpi(c, reply) : executeShort(c, reply)) return;
    error(kUndefinedHeader);
}

bool AnalyzerModel::executeCommon(const Command& c, Reply& reply) {
    const std::string& b = c.base;
    const auto params = splitParams(c.params);
    // A header with a numeric suffix is never a common one.
    if (c.suffix >= 0) return false;
    if (b == "*RST" && !c.query) {
        reset();
    } else if (b == "*OPC") {
        // *OPC sets bit 0 of the event status register; its query answers 1, or 0 under a fault.
        if (c.query)
            reply.text(faults_.wrongOpc ? "0" : "1");
        else
            esr_ |= 1;
    } else if (b == "*IDN" && c.query) {
        reply.text(identity());
    } else if (b == "*CLS" && !c.query) {
        errors_.clear();
        esr_ = 0;
    } else if (b == "*ESE" || b == "*SRE") {
        // *ESE and *SRE share the code and differ only in the register they read or set, which
        // takes 0 to 255.
        int& reg = b == "*ESE" ? ese_ : sre_;
        if (c.query)
            reply.text(std::to_string(reg));
        else
            setInt(params, reg, 0, 255);
    } else if (b == "*ESR" && c.query) {
        reply.text(std::to_string(esr_));
        // Reading the event status register clears it.
        esr_ = 0;
    } else if (b == "*TST" && c.query) {
        reply.text("0");
    } else if (b == "GTL" && !c.query) {
    } else if (b == "CONT") {
        if (c.query) {
            reply.text(continuous_ ? "1" : "0");
        } else {
            const std::string v = keyword(params);
            if (v == "ON" || v == "1")
                continuous_ = true;
            else if (v == "OFF" || v == "0")
                continuous_ = false;
            else
                error(valueError(params));
        }
    } else if (b == "SYST:LANG" || b == "LANG") {
        if (c.query) {
            reply.text(language_ == 0 ? "SCPI" : "SHORT");
        } else {
            const std::string v = keyword(params);
            if (v == "SCPI")
                language_ = 0;
            else if (v == "SHORT")
                language_ = 1;
            else
                error(valueError(params));
        }
    } else {
        return false;
    }
    return true;
}

// Answers every queued error, comma-joined, and empties the queue; an empty queue answers 0 with
// "No error".
std::string AnalyzerModel::takeErrors() {
    if (errors_.empty()) return "0,\"No error\"";
    std::string out;
    for (const auto& [code, text] : errors_) {
        if (!out.empty()) out.push_back(',');
        out += std::to_string(code) + ",\"" + text + "\"";
    }
    errors_.clear();
    return out;
}

bool AnalyzerModel::executeScpi(const Command& c, Reply& reply) {
    const std::string& b = c.base;
    const auto params = splitParams(c.params);
    if (b == "SYST:ERR:ALL" && c.query && c.suffix < 0) {
        reply.text(takeErrors());
        return true;
    }
    // Answers only the oldest error and removes it.
    if (b == "SYST:ERR" && c.query && c.suffix < 0) {
        if (errors_.empty()) {
            reply.text("0,\"No error\"");
        } else {
            reply.text(std::to_string(errors_.front().first) + ",\"" + errors_.front().second + "\"");
            errors_.pop_front();
        }
        return true;
    }
    const bool sens = b == "SENS:CURR:DET" || b == "SENS:CURR:RANG:AUTO" || b == "SENS:VOLT:RANG:AUTO" ||
                      b == "SENS:CURR:RANG" || b == "SENS:CURR:SCAL" || b == "SENS:VOLT:RANG" || b == "SENS:VOLT:SCAL";
    if (sens) {
        // No suffix means channel 1; channels 1 to 4 index the Config arrays at 0 to 3.
        const int ch = c.suffix < 0 ? 1 : c.suffix;
        if (ch < 1 || ch > 4) {
            error(kUndefinedHeader);
            return true;
        }
        const size_t i = static_cast<size_t>(ch - 1);
        const bool flag = b == "SENS:CURR:DET" || b.ends_with(":AUTO");
        // Both targets are picked for every sensor header, and only the one matching flag is used.
        int* flagTarget = b == "SENS:CURR:DET"         ? &config_.extSensor[i]
                          : b == "SENS:CURR:RANG:AUTO" ? &config_.autoCurrent[i]
                                                       : &config_.autoVoltage[i];
        double* valueTarget = b == "SENS:CURR:RANG"   ? &config_.currentRange[i]
                              : b == "SENS:CURR:SCAL" ? &config_.scales.current[i]
                              : b == "SENS:VOLT:RANG" ? &config_.voltageRange[i]
                                                      : &config_.scales.voltage[i];
        if (c.query) {
            reply.text(flag ? std::to_string(*flagTarget) : formatNumber(*valueTarget));
            return true;
        }
        if (params.size() != 1) {
            error(countError(params));
            return true;
        }
        // Flags accept 0 or 1; ranges and scales must be positive.
        if (flag) {
            long v = 0;
            if (!toInt(params[0], v))
                error(kIllegalParameterValue);
            else if (v < 0 || v > 1)
                error(kDataOutOfRange);
            else
                *flagTarget = static_cast<int>(v);
        } else {
            double v = 0;
            if (!toDouble(params[0], v))
                error(kIllegalParameterValue);
            else if (v <= 0)
                error(kDataOutOfRange);
            else
                *valueTarget = v;
        }
        return true;
    }
    if (b == "SOUR:DIG:COND" && !c.query) {
        long v = 0;
        // The suffix selects one of eight conditions, and any integer value is accepted.
        if (c.suffix < 1 || c.suffix > 8)
            error(kUndefinedHeader);
        else if (params.size() != 1 || !toInt(params[0], v))
            error(valueError(params));
        else
            config_.digitalCondition[c.suffix - 1] = static_cast<int>(v);
        return true;
    }
    return false;
}

// On a wrong count, text or range it queues the error, leaves target unchanged and returns false.
// With range 0..255, "300" gives data out of range and "x" an illegal value.
bool AnalyzerModel::setInt(const std::vector<std::string>& params, int& target, long lo, long hi) {
    long v = 0;
    const int e = params.size() != 1     ? countError(params)
                  : !toInt(params[0], v) ? kIllegalParameterValue
                  : v < lo || v > hi     ? kDataOutOfRange
                                         : 0;
    if (e != 0) {
        error(e);
        return false;
    }
    target = static_cast<int>(v);
    return true;
}

// Data queries and WAVE may carry a suffix; any other suffixed header is undefined here. Without a
// suffix, the integer settings are tried first, then the queries or commands.
bool AnalyzerModel::executeShort(const Command& c, Reply& reply) {
    if (isDataQuery(c)) {
        DataQuery q;
        if (int e = parseDataQuery(c, q))
            error(e);
        else
            answerData(q, reply);
        return true;
    }
    if (c.base == "WAVE" && c.query) {
        snapshotQuery(c, reply);
        return true;
    }
    if (c.suffix >= 0) return false;
    const auto params = splitParams(c.params);
    if (executeShortSetting(c, params, reply)) return true;
    return c.query ? answerShortQuery(c.base, reply) : executeShortCommand(c, params);
}

bool AnalyzerModel::executeShortSetting(const Command& c, const std::vector<std::string>& params, Reply& reply) {
    struct IntSetting {
        const char* name;
        int Config::*field;
        long lo, hi;
    };
    // Each row links a header to a Config field through a member pointer, with its allowed range.
    static const IntSetting kInts[] = {
        {"MODE", &Config::mode, 0, 9},    {"SYSD", &Config::sysd, 0, 9},          {"EDIT", &Config::edit, 0, 1},
        {"SCPL", &Config::scpl, 0, 1},    {"FLPS", &Config::flps, 1, 99999},      {"FTIM", &Config::ftim, 1, 86400},
        {"HNRZ", &Config::hnrz, 1, 2000}, {"GMUL", &Config::gmul, 0, 10'000'000},
    };
    const std::string& b = c.base;
    for (const IntSetting& s : kInts) {
        if (b != s.name) continue;
        if (c.query) {
            reply.beginWords(1);
            // A setting's query answers one word.
            reply.word(static_cast<int32_t>(config_.*s.field));
        } else if (b == "GMUL" && scenario_.model == "RVT340") {
            setRvt340Multiplier(params);
        } else {
            setInt(params, config_.*s.field, s.lo, s.hi);
            // gfrq is recomputed after each GMUL setting, refused or not, from the gmul then in
            // force.
            if (b == "GMUL") config_.gfrq = 36409.0 / (config_.gmul + 2.0);
        }
        return true;
    }
    return false;
}

void AnalyzerModel::setRvt340Multiplier(const std::vector<std::string>& params) {
    // The RVT340 samples at four frequencies and nothing between them.
    int g = -1;
    // The range 1..60 is checked first, so 0 or 61 fail there, while a value inside it such as 20
    // fails below; both give data out of range.
    if (!setInt(params, g, 1, 60)) return;
    if (g == 1 || g == 10 || g == 30 || g == 60) {
        config_.gmul = g;
        config_.gfrq = g == 1 ? 100000 : g == 10 ? 25000 : g == 30 ? 10000 : 5000;
    } else {
        error(kDataOutOfRange);
    }
}

bool AnalyzerModel::answerShortQuery(const std::string& b, Reply& reply) {
    if (b == "ERRALL") {
        reply.text(takeErrors());
    } else if (b == "FRMT") {
        reply.text(packed_ ? "PACKED" : "ASCII");
    } else if (b == "SBTR" || b == "SATR" || b == "SCTT") {
        // Unless frozen, each status query freezes again, so it reports the latest completed
        // cycle.
        if (!frozen_) freeze();
        reply.beginWords(1);
        reply.word(b == "SBTR" ? sbtr_ : b == "SATR" ? satr_ : sctt_);
    } else if (b == "GFRQ" || b == "SMPL") {
        reply.beginWords(1);
        reply.word(static_cast<float>(b == "GFRQ" ? config_.gfrq : supply_.nominalCyclesPerSecond()));
    } else {
        return false;
    }
    return true;
}

bool AnalyzerModel::executeShortCommand(const Command& c, const std::vector<std::string>& params) {
    const std::string& b = c.base;
    if (b == "FILT") {
        long v = 0, which = 0;
        // FILT takes a value and then an index, 0 or 1, that selects which filter it sets.
        if (params.size() != 2)
            error(params.size() < 2 ? kMissingParameter : kParameterNotAllowed);
        else if (!toInt(params[0], v) || !toInt(params[1], which))
            error(kIllegalParameterValue);
        else if (which < 0 || which > 1)
            error(kDataOutOfRange);
        else
            config_.filter[which] = static_cast<int>(v);
    } else if (b == "FRMT") {
        const std::string v = keyword(params);
        if (v == "PACKED")
            packed_ = true;  // from the next line on
        else if (v == "ASCII")
            packed_ = false;
        else
            error(valueError(params));
    } else if (b == "FORM") {
        // FORM reads the raw parameter text rather than the split list and stores what lies
        // between the surrounding quotes.
        const std::string& p = c.params;
        if (p.size() >= 2 && p.front() == '"' && p.back() == '"')
            config_.formula = p.substr(1, p.size() - 2);
        else
            error(p.empty() ? kMissingParameter : kIllegalParameterValue);
    } else if (b == "START") {
        measuring_ = true;
        // START records the next cycle's start as the start mark.
        startMark_ = nextCycleStart_;
    } else if (b == "STOP") {
        measuring_ = false;
    } else if (b == "FRZ") {
        const std::string v = keyword(params);
        if (v == "ON") {
            freeze();
            frozen_ = true;
        } else if (v == "OFF") {
            frozen_ = false;
        } else {
            error(valueError(params));
        }
    } else if (b == "SACT") {
        // SACT brings the snapshot's status words (SBTR, SATR, SCTT) up to
        // date. Here freeze() sets them whenever the buffer freezes, by
        // "FRZ ON" or by the first status query of an unfrozen buffer, so
        // nothing is left to do; the header is known and queues no error.
    } else {
        return false;
    }
    return true;
}

void AnalyzerModel::freeze() {
    // Sample 0 is the start of the last completed cycle; the buffer holds the
    // samples of the last seconds up to the end of that cycle.
    const double g = config_.gfrq;
    // freezeIndexZero_ holds the scenario time of sample 0.
    freezeIndexZero_ = scenarioTime(nextCycleStart_ - lastCycleDuration_);
    sctt_ = static_cast<int32_t>(scenario_.firstCount + static_cast<double>(cycleIndex_) - 1);
    // With gfrq 10000 and a 0.2 s cycle, SATR is 1999 (samples 0 to 1999 cover the last cycle) and
    // SBTR is 100000 − 2000 = 98000 samples before it.
    satr_ = static_cast<int32_t>(std::lround(g * lastCycleDuration_)) - 1;
    sbtr_ = static_cast<int32_t>(std::lround(g * kSampleBufferSeconds)) - (satr_ + 1);
}

void AnalyzerModel::snapshotQuery(const Command& c, Reply& reply) {
    const auto params = splitParams(c.params);
    long kind = 0, first = 0, last = 0;
    // The suffix is the channel, 1 to 3; kind 4 asks for current and 5 for voltage.
    if (c.suffix < 1 || c.suffix > 3) return error(kUndefinedHeader);
    if (params.size() != 2) return error(params.size() < 2 ? kMissingParameter : kParameterNotAllowed);
    if (!toInt(params[0], kind) || (kind != 4 && kind != 5) || !parseRange(params[1], first, last))
        return error(kIllegalParameterValue);
    // Freezing before the range check makes the bounds match the snapshot being read.
    if (!frozen_) freeze();
    // With the example in freeze() the allowed indices are −98000 to 1999, and one query may
    // return at most 4,000,000 samples.
    if (first < -static_cast<long>(sbtr_) || last > satr_ || first > last || last - first + 1 > kMaxSamplesPerQuery)
        return error(kDataOutOfRange);
    const bool current = kind == 4;
    reply.beginWords(static_cast<size_t>(last - first + 1));
    for (long i = first; i <= last; ++i)
        reply.word(supply_.sample(c.suffix, current, freezeIndexZero_ + static_cast<double>(i) / config_.gfrq,
                                  config_.scales));
    reply.endWords();
}

// Answers from the last completed cycle. Before the first one, it uses a cycle at time 0 with the
// power-on duration.
void AnalyzerModel::answerData(const DataQuery& q, Reply& reply) {
    CycleValues values;
    const long index = cycleIndex_ > 0 ? cycleIndex_ - 1 : 0;
    const double start = cycleIndex_ > 0 ? nextCycleStart_ - lastCycleDuration_ : 0;
    const CycleWords w = wordsAt(start, lastCycleDuration_, index, values);
    appendAnswer(q, w, reply);
}

void AnalyzerModel::deviceClear() {
    update();
    // While gone, a device clear has no effect.
    if (!gone_) clearInterface();
}

void AnalyzerModel::serialBreak() { deviceClear(); }

size_t AnalyzerModel::available() {
    update();
    return gone_ ? 0 : pending();
}

size_t AnalyzerModel::read(char* out, size_t max) {
    update();
    if (gone_) return 0;
    const size_t n = std::min(max, pending());
    std::copy_n(out_.data() + head_, n, out);
    head_ += n;
    // When everything has been read the buffer resets. Otherwise the read prefix is erased only
    // once it exceeds 64 KiB and half the buffer, so small reads do not move the rest each time.
    if (head_ == out_.size()) {
        out_.clear();
        head_ = 0;
    } else if (head_ > 65536 && head_ > out_.size() / 2) {
        out_.erase(0, head_);
        head_ = 0;
    }
    return n;
}

int AnalyzerModel::statusByte() {
    update();
    if (gone_) return -1;
    int stb = pending() > 0 ? 0x10 : 0;
    // 0x20 is set while any event bit enabled by *ESE is set in the event status register.
    if (esr_ & ese_) stb |= 0x20;
    return stb;
}

void AnalyzerModel::discardOutput() {
    update();
    out_.clear();
    head_ = 0;
}

double AnalyzerModel::secondsUntilOutput() {
    update();
    const double now = clk::Timer();
    if (gone_) return std::max(0.0, goneUntil_ - now);
    // A stall with no end yields kNever.
    if (stalled_) return std::min(kNever, std::max(0.0, stalledUntil_ - now));
    if (pending() > 0) return 0;
    if (!continuous_ || faults_.silent || outputList_.empty()) return kNever;
    if (pace_.max) return 0;
    const double d = supply_.cycleDuration(scenarioTime(nextCycleStart_));
    // The analyzer seconds left to the next cycle's end, divided by the factor, give clock
    // seconds.
    return std::max(0.0, (nextCycleStart_ + d - analyzerNow()) / pace_.factor);
}

Analyzer::Link AnalyzerModel::link() {
    update();
    if (gone_) return Analyzer::Link::Gone;
    if (stalled_) return Analyzer::Link::Stalled;
    return Analyzer::Link::Up;
}

// Records the analyzer's wall-clock time and the clock moment of vanishing, so update() can set
// the date on return. Pending I/O and continuous output are dropped; the settings last until the
// power-on on return.
void AnalyzerModel::vanish(double seconds) {
    vanishEpoch_ = powerOnEpoch_ + static_cast<int64_t>(analyzerNow());
    vanishClock_ = clk::Timer();
    gone_ = true;
    goneUntil_ = vanishClock_ + seconds;
    out_.clear();
    head_ = 0;
    lineIn_.clear();
    continuous_ = false;
}

}  // namespace sim
