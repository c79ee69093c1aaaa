#include "sim/logger/mrl5_logger.h"

#include <cmath>
#include <filesystem>
#include <utility>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "shared/byte_order.h"
#include "shared/datetime_words.h"
#include "shared/fixed_text.h"
#include "shared/logger_refusal.h"
#include "shared/parameter_limits.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "sim/cycle_record.h"

namespace sim {
namespace {

constexpr const char* kConfigFile = "logconf.cfg";
constexpr const char* kOwnPrefix = "/home/operator/";
constexpr double kCycleSeconds = 0.2;
constexpr int32_t kLoggerCycleState = 30;

int32_t runningStatusOf(const std::string& header) {
    const int f = fileio::OpenPlainFile(header);
    if (f < 0) return -1;
    uint8_t bytes[4] = {};
    const long n = fileio::ReadFile(f, bytes, 4);
    const int closed = fileio::CloseFile(f);
    return n == 4 && closed >= 0 ? kd::getI32(bytes) : -1;
}

// What the drive's configuration file holds, as far as the logger reads it.
struct ConfigLook {
    std::string stamp;    // bytes and modification time; "" when there is nothing to look at
    std::string text;     // the bytes read
    std::string refusal;  // why the file cannot be a configuration at all
};

// A new start rewrites the file: its bytes and modification time tell. Only a
// plain file is read, and at most a little more than a configuration can
// hold, so a link to a device or an endless file costs one bounded look.
ConfigLook lookAtConfig(const std::string& path) {
    ConfigLook look;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return look;
    const auto time = std::filesystem::last_write_time(path, ec);
    const std::string when = std::to_string(ec ? 0 : time.time_since_epoch().count());
    if (!std::filesystem::is_regular_file(status)) {
        look.stamp = "\1" + when;
        look.refusal = "not a plain file";
        return look;
    }
    const int f = fileio::OpenPlainFile(path);
    if (f < 0) return look;
    std::string bytes(static_cast<size_t>(Mrl5Logger::kMaxConfigBytes) + 1, '\0');
    const auto room = static_cast<long>(bytes.size());
    long n = 0, got = 0;
    while (n < room && (got = fileio::ReadFile(f, bytes.data() + n, room - n)) > 0) n += got;
    // Unreadable at this look: the next one tries again.
    if (fileio::CloseFile(f) < 0 || got < 0) return look;
    bytes.resize(static_cast<size_t>(n));
    look.stamp = bytes + '\0' + when;
    if (n > Mrl5Logger::kMaxConfigBytes)
        look.refusal = fmt::Fmt("larger than %i bytes", Mrl5Logger::kMaxConfigBytes);
    else
        look.text = std::move(bytes);
    return look;
}

kd::InstrumentCycleRecord makeCycle(const SupplyModel& supply, const LoggerConfig& config, double t,
                                    int64_t epochSeconds, long index) {
    CycleValues v;
    supply.cycle(t, kCycleSeconds, config.signallingBin, ChannelScales{}, v);
    CycleWords w;
    const clk::DateTime when = clk::fromEpochSeconds(epochSeconds);
    w.date = kd::makeDateWord(when.year, when.month, when.day);
    w.time = kd::makeTimeWord(when.hour, when.minute, when.second);
    w.count = static_cast<float>(index % 65536);
    w.cycr = static_cast<float>(kCycleSeconds);
    w.fsta = kLoggerCycleState;
    const long elapsed = static_cast<long>(t);
    const long interval = config.flickerInterval;
    const long total = interval * (config.durationIntervals > 0 ? config.durationIntervals : 1);
    w.fltr = static_cast<int32_t>(elapsed < total ? total - elapsed : 0);
    w.fstr = static_cast<int32_t>(interval - elapsed % interval);
    kd::InstrumentCycleRecord r;
    fillRecord(w, v, r);
    return r;
}

// The activity record is rewritten in place, so a reader never finds it
// empty; the system's reason when it could not be written, "" when it was.
std::string writeActivity(const std::string& path, const kd::InstrumentCycleRecord& cycle) {
    const std::vector<uint8_t> bytes = kd::toBytes(kd::toIntervalRecord(cycle));
    if (!fileio::FileExists(path))
        return fileio::WriteWholeFile(path, bytes.data(), bytes.size()) ? "" : fileio::LastErrorReason();
    const int f = fileio::OpenFile(path, fileio::VAL_READ_WRITE, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
    if (f < 0) return fileio::LastErrorReason();
    std::string reason;
    if (fileio::SetFilePtr(f, 0, fileio::VAL_FROM_START) != 0 ||
        fileio::WriteFile(f, bytes.data(), static_cast<long>(bytes.size())) != static_cast<long>(bytes.size()))
        reason = fileio::LastErrorReason();
    if (fileio::CloseFile(f) < 0 && reason.empty()) reason = fileio::LastErrorReason();
    return reason;
}

}  // namespace

Mrl5Logger::Mrl5Logger(std::string drive, Scenario scenario) : drive_(std::move(drive)), supply_(scenario) {
    fileio::registerDrive(drive_);
    // A configuration already on the drive was acted upon before this run.
    configSeen_ = lookAtConfig(fileio::joinPath(drive_, kConfigFile)).stamp;
}

Mrl5Logger::~Mrl5Logger() {
    std::lock_guard lock(mutex_);
    if (recording_) stopRecording();
}

std::vector<std::string> Mrl5Logger::poll() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> reports;
    for (std::string report : {answerStops(), recordDueCycles(), takeConfiguration()})
        if (!report.empty()) reports.push_back(std::move(report));
    return reports;
}

std::string Mrl5Logger::recordingHeader() {
    std::lock_guard lock(mutex_);
    return recording_ ? recording_->header : std::string();
}

long Mrl5Logger::cyclesRecorded() {
    std::lock_guard lock(mutex_);
    return recording_ ? recording_->cycles : 0;
}

std::string Mrl5Logger::lastError() {
    std::lock_guard lock(mutex_);
    return error_;
}

std::string Mrl5Logger::takeConfiguration() {
    const ConfigLook look = lookAtConfig(fileio::joinPath(drive_, kConfigFile));
    if (look.stamp.empty() || look.stamp == configSeen_) return {};
    configSeen_ = look.stamp;
    std::optional<LoggerConfig> config;
    if (look.refusal.empty())
        config = parseLoggerConfig(look.text, error_);
    else
        error_ = look.refusal;
    std::string report;
    if (config && startRecording(*config, report)) {
        if (!kd::removeLoggerRefusal(drive_)) report = "the note of an earlier refusal stays on the drive";
        return report;
    }
    // Left where the agent's project list finds it.
    const std::string note = (config ? config->projectName : std::string(kConfigFile)) + ": " + error_;
    if (!kd::writeLoggerRefusal(drive_, note)) return "not taken, and the note cannot be written: " + note;
    return "not taken: " + note;
}

bool Mrl5Logger::startRecording(const LoggerConfig& config, std::string& report) {
    // The drive is FAT: the header is found without regard to case.
    const std::vector<std::string> found = fileio::ListFiles(drive_, config.projectName + ".hdr");
    if (found.empty()) {
        error_ = "no header for " + config.projectName;
        return false;
    }
    auto r = std::make_unique<Recording>();
    r->header = fileio::joinPath(drive_, found.front());
    kd::ProjectHeader header;
    std::string why;
    if (!kd::readProjectHeader(r->header, header, why)) {
        error_ = why;
        return false;
    }
    r->parameters = header.parameters;
    r->parameters.storageInterval = config.storageInterval;
    // The project is recorded with what the viewer will read from its header.
    if (!kd::parametersWithinLimits(r->parameters, why)) {
        error_ = why;
        return false;
    }
    if (recording_) {
        // The project recorded so far ends where the new one begins.
        const std::string previous = recording_->header;
        stopRecording();
        if (kd::updateHeaderCounter(previous, kd::HeaderCounter::RunningStatus, 0) != 0)
            report = "the status of " + previous + " cannot be written";
    }
    r->name = fileio::headerBaseName(found.front());
    r->base = kd::projectBase(drive_, r->name);
    r->config = config;
    header.runningStatus = 1;
    kd::setText(header.parameters.projectBaseName, std::string(kOwnPrefix) + r->name);
    if (!writer_.createHeader(r->header, header)) {
        error_ = writer::describe(*writer_.failure());
        return false;
    }
    r->startTimer = clk::Timer();
    r->startEpoch = clk::toEpochSeconds(clk::GetSystemDateTime());
    running_.insert(r->header);
    recording_ = std::move(r);
    error_.clear();
    return true;
}

std::string Mrl5Logger::recordDueCycles() {
    if (!recording_) return {};
    Recording& r = *recording_;
    const double elapsed = clk::Timer() - r.startTimer;
    const long due = static_cast<long>(std::floor(elapsed / kCycleSeconds + 1e-9));
    const long oldest = due - static_cast<long>(kMaxCatchUpSeconds / kCycleSeconds);
    if (r.cycles < oldest) r.cycles = oldest;
    kd::InstrumentCycleRecord last{};
    bool wrote = false;
    for (; r.cycles < due; ++r.cycles) {
        const double t = static_cast<double>(r.cycles) * kCycleSeconds;
        last = makeCycle(supply_, r.config, t, r.startEpoch + static_cast<int64_t>(t), r.cycles);
        const writer::CycleOutcome outcome =
            writer_.CollectValuesMod(drive_, r.name, r.cycles == 0 ? 0 : 1, r.parameters.storageInterval, r.parameters,
                                     last, r.parameters.rmsEventFileSeconds, writer::CycleEvents{});
        if (outcome.failed) {
            // The recording goes with its files, and its header says it is
            // over; the writer's reason is the report.
            const std::string name = r.name;
            const std::string header = r.header;
            stopRecording();
            if (kd::updateHeaderCounter(header, kd::HeaderCounter::RunningStatus, 0) != 0)
                error_ += "; the header still says running";
            return "the recording of " + name + " stopped: " + error_;
        }
        wrote = true;
    }
    if (!wrote) return {};
    // Told when it starts failing, not at every look: a failure that lasts
    // would otherwise fill the display five times a second.
    const std::string activity = kd::activityFile(r.base);
    const std::string reason = writeActivity(activity, last);
    if (reason.empty()) {
        r.activityFailing = false;
        return {};
    }
    if (std::exchange(r.activityFailing, true)) return {};
    return "the activity record " + activity + " cannot be written: " + reason;
}

std::string Mrl5Logger::answerStops() {
    std::string report;
    for (const std::string& name : fileio::ListFiles(drive_, "*.hdr")) {
        const std::string header = fileio::joinPath(drive_, name);
        const int32_t status = runningStatusOf(header);
        if (status == 1) {
            running_.insert(header);
            continue;
        }
        if (!running_.count(header)) continue;
        running_.erase(header);
        if (recording_ && recording_->header == header) stopRecording();
        const std::string stp = kd::stopAcknowledgeFile(fileio::headerBaseName(header));
        if (!fileio::WriteWholeFile(stp, "", 0)) report = stp + " cannot be written";
    }
    return report;
}

// A recording whose files cannot be written ends, as on a full logger disk.
void Mrl5Logger::stopRecording() {
    if (!writer_.CloseRecordingFiles()) error_ = writer::describe(*writer_.failure());
    running_.erase(recording_->header);
    recording_.reset();
}

}  // namespace sim
