#pragma once
// Writes a whole project straight from a scenario through the agent's project
// file writer, as a recording of that length would leave it: a header, part
// sets of interval, half-wave and frequency records, and the activity file.
// Not reentrant: the writer is one per process.
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "sim/scenario.h"

namespace sim {

struct GeneratorGap {
    double start = 0, duration = 0;  // seconds of recording time without records
    long clockSetBack = 0;           // seconds the recorder's clock is set back during the gap
};

struct GeneratorOptions {
    std::string folder;                        // the project folder (created when missing)
    std::string name = "gen";                  // the chosen name; the base name is "<name>_0"
    double hours = 1;                          // recording length on the cycles' own clock
    float storageInterval = 1;                 // s
    int fileSetLength = 18000;                 // cycles per part set (an hour)
    int flickerInterval = 600;                 // s, FTIM
    clk::DateTime start{2024, 3, 4, 0, 0, 0};  // used unless the scenario sets power_on
    // As the stand-alone logger records: interface type 2, every record with
    // FSTA 30, the header still marked running when asked, and the activity
    // file holding the last interval record.
    bool logger = false;
    bool running = false;
    std::vector<GeneratorGap> gaps;  // cycles not recorded (COUNT and time jump)
};

struct GeneratedProject {
    std::string header;  // the header's path
    long cycles = 0;     // cycles written (after a failure: handed over, its last second in no file)
};

// Empty error on success.
std::string generateProject(const Scenario& scenario, const GeneratorOptions& options, GeneratedProject& out);

}  // namespace sim
