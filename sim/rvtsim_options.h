#pragma once
// The command line of the simulator program rvtsim.
#include <string>
#include <utility>
#include <vector>

#include "sim/analyzer.h"

namespace sim {

struct RvtsimOptions {
    enum class Link { None, Pty, Tcp };
    Link link = Link::None;
    int port = 0;
    std::string scenario = "normal";
    Pace pace;
    std::vector<std::pair<std::string, std::string>> faults;  // "fault.<name>", value
    std::string logFile;                                      // "-" is standard error; empty: no log
    bool help = false;
};

// Returns an error text, empty when the arguments are sound.
std::string parseRvtsimOptions(const std::vector<std::string>& args, RvtsimOptions& options);
std::string rvtsimUsage();

// The whole program: returns its exit code.
int rvtsimMain(int argc, char** argv);

}  // namespace sim
