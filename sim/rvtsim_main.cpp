/*
 * Runs the simulator. It parses the command line, loads the scenario and applies each --fault
 * setting over it, and opens the optional command log. It then passes the stop flag, which SIGINT
 * and SIGTERM set, to the run of a pseudo-terminal or TCP link server. Setup errors exit with 2,
 * and a link that cannot be opened exits with 1.
 */
#include <csignal>
#include <cstdio>
#include <memory>

#include "sim/link_server.h"
#include "sim/rvtsim_options.h"
#include "sim/scenario.h"

namespace sim {
namespace {

std::atomic<bool> stopRequested{false};

extern "C" void onSignal(int) { stopRequested.store(true); }

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f && f != stderr) std::fclose(f);
    }
};

}  // namespace

int rvtsimMain(int argc, char** argv) {
    RvtsimOptions o;
    std::string err = parseRvtsimOptions(std::vector<std::string>(argv + 1, argv + argc), o);
    // Help wins over an error only when --help came before the argument that failed, because
    // parsing stops at the first failure.
    if (o.help) {
        std::fputs(rvtsimUsage().c_str(), stdout);
        return 0;
    }
    if (!err.empty()) {
        std::fprintf(stderr, "rvtsim: %s\n%s", err.c_str(), rvtsimUsage().c_str());
        return 2;
    }
    Scenario scenario;
    err = loadScenario(o.scenario, scenario);
    for (const auto& [key, value] : o.faults) {
        if (!err.empty()) break;
        err = applySetting(scenario, key, value);
        // Strips the "fault." prefix that the parser added, so the message names the option as
        // typed.
        if (!err.empty()) err = "--fault " + key.substr(6) + ": " + err;
    }
    if (!err.empty()) {
        std::fprintf(stderr, "rvtsim: %s\n", err.c_str());
        return 2;
    }
    // FileCloser leaves stderr open, so "-" can share the same owner as a real file.
    std::unique_ptr<std::FILE, FileCloser> log;
    if (o.logFile == "-") {
        log.reset(stderr);
    } else if (!o.logFile.empty()) {
        log.reset(std::fopen(o.logFile.c_str(), "wb"));
        if (!log) {
            std::fprintf(stderr, "rvtsim: cannot open the log %s\n", o.logFile.c_str());
            return 2;
        }
    }
    std::unique_ptr<LinkServer> server =
        o.link == RvtsimOptions::Link::Pty ? openPtyServer(err) : openTcpServer(o.port, err);
    if (!server) {
        std::fprintf(stderr, "rvtsim: %s\n", err.c_str());
        return 1;
    }
    Analyzer analyzer(scenario, o.pace);
    if (log) {
        std::FILE* f = log.get();
        analyzer.setLineLog([f](const std::string& line) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fflush(f);
        });
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Ignoring SIGPIPE turns a write to a closed peer into an error return instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // The address goes out first and is flushed, so a launching process can read it before serving
    // begins.
    std::printf("%s\n", server->address().c_str());
    std::fflush(stdout);
    server->run(analyzer, o.pace.max, stopRequested);
    return 0;
}

}  // namespace sim
