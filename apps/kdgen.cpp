// kdgen: writes a project of any length from a simulator scenario through the
// agent's project file writer.
//   kdgen --hours H --scenario NAME|FILE --interval S --out DIR
//         [--name NAME] [--part-cycles N] [--logger] [--running] [--gap START,SECONDS[,SETBACK]]...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/generator/project_generator.h"
#include "sim/scenario.h"

namespace {

// Exit code 2 marks a command line error.
int usage() {
    std::fprintf(
        stderr,
        "usage: kdgen --hours H --scenario NAME|FILE --interval S --out DIR\n"
        "             [--name NAME] [--part-cycles N] [--logger] [--running] [--gap START,SECONDS[,SETBACK]]...\n");
    return 2;
}

// The whole text must be a number; an empty text or trailing characters fail.
bool number(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    sim::GeneratorOptions options;
    std::string scenarioName = "normal";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Only --logger and --running take no value; every other option needs one.
        const bool hasValue = i + 1 < argc;
        double v = 0;
        if (arg == "--logger") {
            options.logger = true;
        } else if (arg == "--running") {
            options.running = true;
        } else if (!hasValue) {
            return usage();
        } else if (arg == "--hours" && number(argv[++i], v)) {
            options.hours = v;
        } else if (arg == "--interval" && number(argv[++i], v)) {
            options.storageInterval = static_cast<float>(v);
        } else if (arg == "--part-cycles" && number(argv[++i], v)) {
            // The part length is truncated to an int.
            options.fileSetLength = static_cast<int>(v);
        } else if (arg == "--scenario") {
            scenarioName = argv[++i];
        } else if (arg == "--out") {
            options.folder = argv[++i];
        } else if (arg == "--name") {
            options.name = argv[++i];
        } else if (arg == "--gap") {
            sim::GeneratorGap gap;
            // SETBACK: seconds the clock is set back during the gap (a daylight-saving end)
            if (std::sscanf(argv[++i], "%lf,%lf,%ld", &gap.start, &gap.duration, &gap.clockSetBack) < 2) return usage();
            options.gaps.push_back(gap);
        } else {
            return usage();
        }
    }
    // --out is required; the other options have defaults.
    if (options.folder.empty()) return usage();
    sim::Scenario scenario;
    const std::string error = sim::loadScenario(scenarioName, scenario);
    if (!error.empty()) {
        std::fprintf(stderr, "kdgen: %s\n", error.c_str());
        return 1;
    }
    sim::GeneratedProject project;
    const std::string failure = sim::generateProject(scenario, options, project);
    if (!failure.empty()) {
        std::fprintf(stderr, "kdgen: %s\n", failure.c_str());
        return 1;
    }
    // Prints the header path written and the number of cycles generated.
    std::printf("%s\n%ld cycles\n", project.header.c_str(), project.cycles);
    return 0;
}
