#pragma once
// A project written by the generator, for the tests that need a recording and
// not the details of how it was made.
#include <gtest/gtest.h>

#include <string>

#include "sim/generator/project_generator.h"
#include "sim/scenario.h"

namespace kdtest {

// The header of `hours` of a scenario (a built-in name or a file) generated
// into folder; a refusal of the scenario or the generator fails the test.
inline std::string generatedProject(const std::string& folder, double hours, const std::string& scenario = "normal",
                                    sim::GeneratorOptions options = {}) {
    options.folder = folder;
    options.hours = hours;
    sim::Scenario supply;
    EXPECT_EQ(sim::loadScenario(scenario, supply), "");
    sim::GeneratedProject project;
    EXPECT_EQ(sim::generateProject(supply, options, project), "");
    return project.header;
}

}  // namespace kdtest
