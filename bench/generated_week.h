#pragma once
// A week of the normal supply at 1-s storage written by the project
// generator (one part set an hour), as the viewer's whole-road benchmarks
// open it; the program ends when it cannot be written.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/generator/project_generator.h"
#include "sim/scenario.h"

namespace kdbench {

// The header of the week written into folder.
inline std::string generateWeek(const std::string& folder) {
    sim::Scenario scenario;
    sim::GeneratorOptions options;
    options.folder = folder;
    options.hours = 7 * 24;
    options.storageInterval = 1;
    sim::GeneratedProject project;
    std::string error = sim::loadScenario("normal", scenario);
    if (error.empty()) error = sim::generateProject(scenario, options, project);
    if (!error.empty()) {
        std::fprintf(stderr, "kdbench: %s\n", error.c_str());
        std::exit(1);
    }
    return project.header;
}

}  // namespace kdbench
