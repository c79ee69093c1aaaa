/*
 * Builds the paths of a project's files by appending to the base path either a fixed extension or
 * an underscore, a decimal number and an extension. Only projectBase and measurementInfoPath join
 * a folder and a name through fileio::joinPath.
 */
#include "shared/project_files.h"

#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"

namespace kd {

std::string projectBase(const std::string& projectFolder, const std::string& projectBaseName) {
    return fileio::joinPath(projectFolder, projectBaseName);
}

std::string measurementInfoPath() { return fileio::joinPath(fileio::programFolder(), kMeasurementInfoFile); }

std::string headerFile(const std::string& base) { return fmt::Fmt("%s%s", base, kHeaderExt); }
std::string activityFile(const std::string& base) { return fmt::Fmt("%s%s", base, kActivityExt); }
std::string stopAcknowledgeFile(const std::string& base) { return fmt::Fmt("%s%s", base, kStopAcknowledgeExt); }
std::string lockFile(const std::string& base) { return fmt::Fmt("%s%s", base, kLockExt); }

std::string numberedFile(const std::string& base, int number, std::string_view ext) {
    // %i prints the number in decimal without padding, so part 10 of base "grid_0" is
    // "grid_0_10.kdr".
    return fmt::Fmt("%s_%i%s", base, number, ext);
}

PartSet partSetFiles(const std::string& base, int k) {
    return {numberedFile(base, k, kIntervalExt), numberedFile(base, k, kHalfWaveExt),
            numberedFile(base, k, kFrequencyExt)};
}

std::string recordingBaseName(const std::string& chosenName, int restartNumber) {
    return fmt::Fmt("%s_%i", chosenName, restartNumber);
}

}  // namespace kd
