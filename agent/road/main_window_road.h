#pragma once
// A recording made through the agent's main window the way a user makes it,
// with no one at the screen: the search lists the analyzer, a double click on
// its line chooses it and the project's header, the ranges, measuring and
// event settings get their values and their OK, Start begins the recording
// and Stop ends it once the hours asked are recorded. The host answers every
// question; the road answers the file selection and the question whether a
// project of an earlier run is replaced.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agent/params/agent_params.h"
#include "platform/ui/scripted_host.h"
#include "writer/write_failure.h"

namespace agent {

struct RoadRequest {
    std::string analyzer = "ASRL1";  // what the analyzer's line in the search's list holds
    std::string folder;              // where the projects go
    std::string header;              // the header chosen for the first project
    double hours = 9;                // measuring time to record
};

enum class RoadSetup {
    Ready,              // the main window waits for Start
    AgentNotStarted,    // a panel of the agent could not be loaded
    AnalyzerNotListed,  // the search did not list the analyzer
    SettingsRefused,    // a setup panel refused its values
};

// Starts the agent and makes every setting; the agent stays started.
RoadSetup setUpRecording(ui::ScriptedHost& host, const RoadRequest& request);

// What the road reports while it records; any of them may be empty.
struct RoadProgress {
    std::function<void(const std::string& name)> restarted;  // lost analyzer: the recording goes on as name
    std::function<void(int hours)> hoursRecorded;            // each whole hour, 0 first
    std::function<void(int seconds)> stalled;                // nothing recorded for that long: the road stops
    // Asked at every look: why the analyzer is gone for good (its program
    // ended), or empty while it may still answer. A reason stops the road.
    std::function<std::string()> analyzerEnded;
};

struct RecordedProject {
    std::string base;    // the project's path without ".hdr"
    double seconds = 0;  // wall-clock time it was recorded in
};

struct RecordingRoad {
    bool started = false;                               // Start began a recording
    std::vector<RecordedProject> projects;              // each project of the road that has a header, in order
    std::optional<writer::WriteFailure> writeFailure;   // a file could not be written: the recording stopped
    std::string analyzerEnded;                          // why the analyzer is gone: the road stopped
    std::optional<ParameterFileSave> settingsNotSaved;  // "default.par" could not be written
    // The recording ended by itself before the hours, with no write failure
    // (a restart whose start failed): the agent's last message, "title: text".
    std::string endedBy;
};

// Start, then Stop once request.hours are recorded over all projects of the
// road (one more under the next free restart number each time the analyzer
// is lost), the recording ends by itself, the analyzer has ended for good, or
// nothing has been recorded for five minutes. After setUpRecording returned Ready.
RecordingRoad recordHours(ui::ScriptedHost& host, const RoadRequest& request, const RoadProgress& progress);

// "title: text" of every message the agent showed, without the questions and
// file selections the road answers itself.
std::vector<std::string> shownMessages(const ui::ScriptedHost& host);

}  // namespace agent
