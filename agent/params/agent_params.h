#pragma once
// The agent's measurement parameters and their files. `para` is the one block
// the setup dialogs fill, a load replaces, and every start copies into the
// project header; it is read and written on the user-interface thread only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shared/measurement_parameters.h"

namespace agent {

inline kd::MeasurementParameters para{};

enum class ParameterFileStatus {
    Ok,
    Missing,     // no such file
    Unreadable,  // could not be opened or read
    Short,       // fewer bytes than one parameter block
    Damaged,     // a number outside the limits the panels enforce
    NotWritten,  // could not be opened for writing or written whole
};

// The text to show for a status ("" for Ok).
const char* parameterFileStatusText(ParameterFileStatus status);

// What a load found: its status; for a damaged file the number outside its
// limits, for an unreadable one the reason; for a loaded one the fields it gave as 0 where a panel holds more,
// which took their first-run values.
struct ParameterFileLoad {
    ParameterFileStatus status = ParameterFileStatus::Ok;
    std::string fault;
    std::vector<std::string> unsetFields;
};

// Reads the first block of the file into `para`, its unset fields replaced by
// the first-run values, then recalls the sheets' panel states. A missing,
// unreadable, short or damaged file leaves `para` as it was, recalls nothing
// and tells why (the reason of an unreadable one in fault). Only a plain file
// is read: a link or a special file at the name is unreadable.
ParameterFileLoad loadParameterFile(const std::string& path);
ParameterFileStatus load_parameters(const std::string& path);

// What to tell the user about a load of the file at path ("" for nothing).
std::string parameterFileLoadText(const std::string& path, const ParameterFileLoad& load);

// What a save met: NotWritten with the file that was not written whole and
// the system's reason.
struct ParameterFileSave {
    ParameterFileStatus status = ParameterFileStatus::Ok;
    std::string path;
    std::string reason;
};

// Writes `para` as the file's first block (an older, longer plain file keeps
// its tail after it), then saves the sheets' panel states. Each is written
// under a temporary name renamed over the file when whole, so a link or a
// special file at the name is replaced, never written through.
ParameterFileSave saveParameterFile(const std::string& path);
ParameterFileStatus save_parameters(const std::string& path);

// What to tell the user about a save ("" for a saved file).
std::string parameterFileSaveText(const ParameterFileSave& save);

// "default.par" in the program folder.
std::string defaultParameterPath();

// Saves `para` there; a file that cannot be written is shown with its
// reason, since the settings would be lost with the program, and kept for
// defaultParameterFailure(). From any thread.
void saveDefaultParameters();
// The first save of "default.par" that failed in this run of the program.
std::optional<ParameterFileSave> defaultParameterFailure();

// Panel-state file of each event sheet beside a parameter file: its first
// ".par" in the file name (any case) replaced by "s.pnl", "r.pnl" and "sf.pnl" for the sampling,
// r.m.s. and signalling sheets. A path without ".par" gets the suffix appended.
enum class EventSheet { Sampling = 0, Rms = 1, Signalling = 2 };
std::string panelStatePath(const std::string& parameterPath, EventSheet sheet);
std::array<std::string, 3> sheetStatePaths(const std::string& parameterPath);

// Recall the three sheets' states from those of sheetStatePaths that exist,
// and save those of the loaded sheets there (false, with the path of the one
// not saved, when one is not saved).
void recallSheetStates(const std::string& parameterPath);
bool saveSheetStates(const std::string& parameterPath, std::string& unsaved);

}  // namespace agent
