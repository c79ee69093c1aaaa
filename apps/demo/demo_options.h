#pragma once
// The demo's command line.
#include <string>
#include <vector>

namespace demo {

struct DemoOptions {
    double hours = 9;
    std::string scenario = "normal";
    std::string out;
    std::string open;                 // a project to evaluate without recording
    std::vector<std::string> faults;  // rvtsim's --fault specs
};

// false for an unknown option, a missing value or hours out of range.
bool parseDemoOptions(int argc, char** argv, DemoOptions& o);

extern const char* const kDemoUsage;

}  // namespace demo
