#pragma once
// Names of the files of one project. <base> is the project folder joined with
// the project's base name; numbered files are "<base>_<n><ext>" with n in
// decimal from 0, which is both the agent's "%s%s_%i.kdr" and the viewer's
// "%s_%i%s".
#include <string>
#include <string_view>

namespace kd {

inline constexpr std::string_view kHeaderExt = ".hdr";
inline constexpr std::string_view kIntervalExt = ".kdr";         // IntervalRecord per storage interval
inline constexpr std::string_view kHalfWaveExt = ".kdw";         // HalfWaveRecord per cycle
inline constexpr std::string_view kFrequencyExt = ".kdf";        // FrequencyRecord per cycle
inline constexpr std::string_view kRmsEventExt = ".ev";          // IntervalRecord per event cycle
inline constexpr std::string_view kSignallingEventExt = ".evf";  // SignallingRecord per event cycle
inline constexpr std::string_view kWaveformEventExt = ".evn";    // WaveformEventFile
inline constexpr std::string_view kActivityExt = ".act";
inline constexpr std::string_view kStopAcknowledgeExt = ".stp";

// The agent's measurement summary: a ".hdr" that is no project, so no project
// choice offers it; it lies in the program folder, where a project the user
// named "temp" elsewhere stays a project.
inline constexpr const char* kMeasurementInfoFile = "temp.hdr";
std::string measurementInfoPath();

// <base> from projectFolder and projectBaseName; the folder may end in "/" or
// "\" or in neither.
std::string projectBase(const std::string& projectFolder, const std::string& projectBaseName);

// "<base>.hdr", "<base>.act", "<base>.stp".
std::string headerFile(const std::string& base);
std::string activityFile(const std::string& base);
std::string stopAcknowledgeFile(const std::string& base);
// "<base>.lck": the lock a recording holds on its project while it writes
// it; there only while a recording runs or after one that died.
inline constexpr std::string_view kLockExt = ".lck";
std::string lockFile(const std::string& base);

// "<base>_<number><ext>".
std::string numberedFile(const std::string& base, int number, std::string_view ext);

// The three periodic files of part set k.
struct PartSet {
    std::string interval;   // "<base>_<k>.kdr"
    std::string halfWave;   // "<base>_<k>.kdw"
    std::string frequency;  // "<base>_<k>.kdf"
};
PartSet partSetFiles(const std::string& base, int k);

// The base name of a recording on the PC: the chosen name and the restart
// number, "grid" and 0 giving "grid_0".
std::string recordingBaseName(const std::string& chosenName, int restartNumber);

}  // namespace kd
