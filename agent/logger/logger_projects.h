#pragma once
// The projects on the stand-alone logger's drive: their list lines (start,
// last activity, running or stopped), the stop through the header's status
// word and the logger's acknowledgement, and the removal of a project.
#include <optional>
#include <string>

namespace agent {

// Seconds WaitForStop waits for the logger's ".stp", and its pause between looks.
inline constexpr double kStopAcknowledgeSeconds = 10.0;
inline constexpr double kStopAcknowledgePause = 0.1;

// Where a project line's columns start in a list of the given width.
struct ProjectColumns {
    int startDate, startTime, lastDate, lastTime, status;
};
ProjectColumns projectColumns(int listWidth);

// The list's label: title over the paths, then headings over the columns.
std::string projectListHeading(const std::string& title, int listWidth);

// The list line of a project: header path, start date and time, last
// activity, status. Nothing when "<base>_0.kdr" is missing or shorter than
// one date and time, or when the path holds a control character (a line
// could not carry it and give it back whole).
std::optional<std::string> projectLine(const std::string& headerPath, int listWidth);

// Inserts the project's line at position with value; 0, or -1 when the
// project cannot be listed (nothing inserted).
int InsertProjectProperties(int panel, int control, int position, int value, const std::string& headerPath);

// Lists every "*.hdr" in folder into the list (cleared by the caller); the
// positions and values count the projects inserted. Returns that count.
int listLoggerProjects(int panel, int control, const std::string& folder);

// Shows the note the logger left at the root of its drive (folder) on the
// configuration it last did not take, in a popup titled "MRL5"; nothing when
// there is none.
void showLoggerRefusal(const std::string& folder);

// The header path a project line starts with (up to its first column escape).
std::string headerPathOfLine(const std::string& line);
// True when the line's status column says "running" (any case).
bool lineSaysRunning(const std::string& line);

// Asks the logger to stop a project: an acknowledgement left from an earlier
// stop is removed first, so only the logger's answer to this one counts, then
// the status word 0 is written. False, with nothing requested, when an
// earlier acknowledgement cannot be removed, or when the header could not be
// written.
bool requestProjectStop(const std::string& headerPath);

// Waits until the logger's "<base>.stp" appears (looking again after a pause,
// up to a deadline on the clock) and deletes it. The flag is not used. 0.
int WaitForStop(const std::string& headerPath, int flag);

// Removes the files of the project <base>: header, activity and stop files,
// the numbered part and event files up to the first missing number of each
// kind, and the viewer's working files. Returns the first file that stays,
// with the reason ("" when every one went).
std::string deleteProjectFiles(const std::string& base);

}  // namespace agent
