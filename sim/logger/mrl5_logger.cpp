#include "sim/logger/mrl5_logger.h"

#include <cmath>
#include <filesystem>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/byte_order.h"
#include "shared/datetime_words.h"
#include "shared/fixed_text.h"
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
    const int f = fileio::OpenFile(header, fileio::VAL_READ_ONLY, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
    if (f < 0) return -1;
    uint8_t bytes[4] = {};
    const long n = fileio::ReadFile(f, bytes, 4);
    fileio::CloseFile(f);
    return n == 4 ? kd::getI32(bytes) : -1;
}

// The configuration's bytes and modification time: a new start rewrites it.
std::string configStamp(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!fileio::ReadWholeFile(path, bytes)) return {};
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    std::string stamp(bytes.begin(), bytes.end());
    stamp += '\0';
    stamp += std::to_string(ec ? 0 : time.time_since_epoch().count());
    return stamp;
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

// The activity record is rewritten in place, so a reader never finds it empty.
void writeActivity(const std::string& path, const kd::InstrumentCycleRecord& cycle) {
    const std::vector<uint8_t> bytes = kd::toBytes(kd::toIntervalRecord(cycle));
    if (!fileio::FileExists(path)) {
        fileio::WriteWholeFile(path, bytes.data(), bytes.size());
        return;
    }
    const int f = fileio::OpenFile(path, fileio::VAL_READ_WRITE, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
    if (f < 0) return;
    fileio::SetFilePtr(f, 0, fileio::VAL_FROM_START);
    fileio::WriteFile(f, bytes.data(), static_cast<long>(bytes.size()));
    fileio::CloseFile(f);
}

}  // namespace

Mrl5Logger::Mrl5Logger(std::string drive, Scenario scenario) : drive_(std::move(drive)), supply_(scenario) {
    fileio::registerDrive(drive_);
    // A configuration already on the drive was acted upon before this run.
    configSeen_ = configStamp(fileio::joinPath(drive_, kConfigFile));
}

Mrl5Logger::~Mrl5Logger() {
    std::lock_guard lock(mutex_);
    if (recording_) writer_.CloseRecordingFiles();
}

void Mrl5Logger::poll() {
    std::lock_guard lock(mutex_);
    answerStops();
    recordDueCycles();
    takeConfiguration();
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

void Mrl5Logger::takeConfiguration() {
    const std::string path = fileio::joinPath(drive_, kConfigFile);
    const std::string stamp = configStamp(path);
    if (stamp.empty() || stamp == configSeen_) return;
    configSeen_ = stamp;
    std::vector<unsigned char> bytes;
    fileio::ReadWholeFile(path, bytes);
    const std::optional<LoggerConfig> config = parseLoggerConfig(std::string(bytes.begin(), bytes.end()), error_);
    if (config) startRecording(*config);
}

void Mrl5Logger::startRecording(const LoggerConfig& config) {
    // The drive is FAT: the header is found without regard to case.
    const std::vector<std::string> found = fileio::ListFiles(drive_, config.projectName + ".hdr");
    if (found.empty()) {
        error_ = "no header for " + config.projectName;
        return;
    }
    auto r = std::make_unique<Recording>();
    r->header = fileio::joinPath(drive_, found.front());
    kd::ProjectHeader header;
    std::string why;
    if (!kd::readProjectHeader(r->header, header, why)) {
        error_ = why;
        return;
    }
    if (recording_) {
        // The project recorded so far ends where the new one begins.
        const std::string previous = recording_->header;
        stopRecording();
        kd::updateHeaderCounter(previous, kd::HeaderCounter::RunningStatus, 0);
    }
    r->name = fileio::headerBaseName(found.front());
    r->base = kd::projectBase(drive_, r->name);
    r->config = config;
    r->parameters = header.parameters;
    r->parameters.storageInterval = config.storageInterval;
    header.runningStatus = 1;
    kd::setText(header.parameters.projectBaseName, std::string(kOwnPrefix) + r->name);
    if (kd::createProjectHeader(r->header, header) != 0) {
        error_ = "header not writable";
        return;
    }
    r->startTimer = clk::Timer();
    r->startEpoch = clk::toEpochSeconds(clk::GetSystemDateTime());
    running_.insert(r->header);
    recording_ = std::move(r);
    error_.clear();
}

void Mrl5Logger::recordDueCycles() {
    if (!recording_) return;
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
        writer_.CollectValuesMod(drive_, r.name, r.cycles == 0 ? 0 : 1, r.parameters.storageInterval, r.parameters,
                                 last, r.parameters.rmsEventFileSeconds, writer::CycleEvents{});
        wrote = true;
    }
    if (wrote) writeActivity(kd::activityFile(r.base), last);
}

void Mrl5Logger::answerStops() {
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
        fileio::WriteWholeFile(stp, "", 0);
    }
}

void Mrl5Logger::stopRecording() {
    writer_.CloseRecordingFiles();
    running_.erase(recording_->header);
    recording_.reset();
}

}  // namespace sim
