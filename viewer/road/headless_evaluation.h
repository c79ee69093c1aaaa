#pragma once
// A recorded project evaluated the way a user does it in the viewer, with
// no one at the screen: the viewer starts, the project is chosen in the
// file selection, EN 50160 runs over the whole project and then the dips
// analysis, each through the analysis panel's callbacks. The host answers
// every question: the file selection is answered here, all others take the
// host's script (or its defaults: prepare anew, calculate dips anew).
#include <string>
#include <vector>

#include "platform/ui/scripted_host.h"
#include "writer/write_failure.h"

namespace viewer {

struct ProtocolLamp {
    std::string label;
    bool pass = false;
};

struct ProjectEvaluation {
    bool opened = false;                              // the project was loaded and holds records
    std::string firstRecord, lastRecord;              // "date time" of the whole-project window
    std::string duration;                             // "HH:MM:SS"
    int enResult = -1, dipsResult = -1;               // what Start returned for each
    std::vector<ProtocolLamp> lamps;                  // the protocol's pass/fail lamps
    std::vector<std::string> verdictRows;             // the protocol's rows that end in a verdict
    std::string enReport, dipsReport;                 // report files written ("" when none)
    int dips = 0, swells = 0;                         // rows of the dips table
    std::vector<std::string> messages;                // "title: text" of every message shown
    std::vector<writer::WriteFailure> writeFailures;  // files the evaluation could not write
};

// The file selection of the start-up gets headerPath; the viewer stays
// started afterwards (its panels and state hold the results).
ProjectEvaluation evaluateProject(const std::string& headerPath, ui::ScriptedHost& host);

}  // namespace viewer
