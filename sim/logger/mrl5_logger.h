#pragma once
// The stand-alone logger MRL5, simulated over a folder that stands for its
// drive (registered as a drive root, so the agent copies "logconf.cfg" there).
// It reads "logconf.cfg" from the drive's root, records the project it names
// with the project file writer, keeps that project's header status 1 and its
// ".act" record current, and answers a stop (status set to 0) of any project
// it knew running with a ".stp" file. A configuration it does not take (one
// the viewer could not read back, a project without a header, a file that is
// no configuration) leaves its reason in the drive's refusal note
// (shared/logger_refusal.h). Everything happens in poll(), on the clock's
// time; thread-safe.
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shared/measurement_parameters.h"
#include "sim/scenario.h"
#include "sim/supply.h"
#include "writer/project_writer.h"

namespace sim {

// What "logconf.cfg" tells the logger.
struct LoggerConfig {
    std::string projectName;    // after the logger's own prefix, confined to the drive
    float storageInterval = 0;  // s; "0" in the file stands for 0.2
    int durationIntervals = 0;  // "FLPS"
    int flickerInterval = 600;  // "FTIM"
    int signallingBin = 36;     // "HNRZ"
};

// Reads the file's text; nothing (with error set) when it is not a logger
// configuration or names no usable project.
std::optional<LoggerConfig> parseLoggerConfig(const std::string& text, std::string& error);

class Mrl5Logger {
public:
    explicit Mrl5Logger(std::string drive, Scenario scenario = Scenario{});
    ~Mrl5Logger();
    Mrl5Logger(const Mrl5Logger&) = delete;
    Mrl5Logger& operator=(const Mrl5Logger&) = delete;

    // One look at the drive: stops answered, due cycles recorded, a new
    // configuration taken (or refused, with a note on the drive). Returns what
    // went wrong in this look, one line each, for the logger's own display.
    std::vector<std::string> poll();

    // The header path of the project being recorded ("" when none).
    std::string recordingHeader();
    long cyclesRecorded();
    // Why the last configuration was not taken ("" when it was).
    std::string lastError();

    // The largest stretch recorded at once; a longer pause leaves a gap.
    static constexpr double kMaxCatchUpSeconds = 600;
    // A configuration is a few kilobytes; a larger "logconf.cfg" is refused.
    static constexpr long kMaxConfigBytes = 65536;

private:
    struct Recording {
        std::string header, base;
        std::string name;
        kd::MeasurementParameters parameters;
        LoggerConfig config;
        double startTimer = 0;
        int64_t startEpoch = 0;
        long cycles = 0;
        bool activityFailing = false;  // the last write of the activity record failed, and was told
    };

    // Each returns what went wrong ("" when nothing did).
    std::string takeConfiguration();
    // False, with error_ saying why, when the configuration is not taken;
    // report tells what went wrong on the way even when it is.
    bool startRecording(const LoggerConfig& config, std::string& report);
    std::string recordDueCycles();
    std::string answerStops();
    void stopRecording();

    std::mutex mutex_;
    std::string drive_;
    SupplyModel supply_;
    std::string configSeen_;         // contents and time of the configuration last looked at
    std::set<std::string> running_;  // headers seen with status 1
    std::unique_ptr<Recording> recording_;
    writer::ProjectWriter writer_;  // of the recording
    std::string error_;
};

}  // namespace sim
