/*
 * Runs the simulated logger as a process. It checks the arguments, loads an optional scenario and
 * requires a writable drive folder. It then polls the logger every 0.2 s and writes each report to
 * standard error, until SIGINT or SIGTERM sets the stop flag.
 */
#include "sim/logger/mrl5sim_main.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "sim/logger/mrl5_logger.h"

namespace sim {
namespace {

// Written only by the signal handler and read by the poll loop; being atomic, the handler's store
// is seen by the loop.
std::atomic<bool> stopRequested{false};

extern "C" void onLoggerSignal(int) { stopRequested.store(true); }

constexpr const char* kUsage = "usage: mrl5sim DRIVE_FOLDER [--scenario NAME|FILE]\n";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int mrl5simMain(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // No drive folder is named like an option.
    if ((argc != 2 && argc != 4) || argv[1][0] == '-') return usage();
    const std::string drive = argv[1];
    Scenario scenario;
    if (argc == 4) {
        if (std::string(argv[2]) != "--scenario") return usage();
        const std::string error = loadScenario(argv[3], scenario);
        if (!error.empty()) {
            std::fprintf(stderr, "mrl5sim: %s\n", error.c_str());
            return 2;
        }
    }
    if (!fileio::IsWritable(drive)) {
        std::fprintf(stderr, "mrl5sim: %s is no writable folder\n", drive.c_str());
        return 2;
    }
    std::signal(SIGINT, onLoggerSignal);
    std::signal(SIGTERM, onLoggerSignal);
    // The handlers are installed first, so a signal during construction or any later poll ends the
    // loop instead of killing the process.
    Mrl5Logger logger(drive, scenario);
    std::printf("mrl5 %s\n", drive.c_str());
    std::fflush(stdout);
    // The flag is checked once per pass, so a stop takes effect after at most one poll and one 0.2
    // s delay.
    while (!stopRequested.load()) {
        for (const std::string& report : logger.poll()) std::fprintf(stderr, "mrl5sim: %s\n", report.c_str());
        clk::Delay(0.2);
    }
    return 0;
}

}  // namespace sim
