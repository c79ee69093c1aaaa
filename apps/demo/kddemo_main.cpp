/*
 * Drives the demo end to end. kddemoMain parses the options, makes the paths absolute, points the
 * program and current folders at the output folder, and either evaluates an existing header or
 * records a new project. Recording starts rvtsim on a pseudo-terminal, registers a transport that
 * opens that terminal for the analyzer's resource, sets up and runs the agent headless through a
 * ScriptedHost, and prints each recorded project. Only after the agent's panels are discarded and
 * the transport is unregistered is each project evaluated in the viewer. Bad options exit with 2;
 * setup failures, stops, write failures, lost settings or a failed evaluation exit with 1.
 */
#include "apps/demo/kddemo_main.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "agent/app/agent_app.h"
#include "agent/road/main_window_road.h"
#include "apps/demo/demo_options.h"
#include "apps/demo/demo_report.h"
#include "apps/demo/program_end.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "platform/process/child_program.h"
#include "platform/process/executable_folder.h"
#include "platform/ui/events.h"
#include "platform/ui/host.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "platform/visa/serial_transport.h"
#include "platform/visa/transport.h"
#include "shared/project_files.h"
#include "viewer/road/headless_evaluation.h"
#include "writer/write_failure.h"

namespace demo {
namespace {

namespace fs = std::filesystem;

// The analyzer's line in the agent's search: rvtsim's pseudo-terminal is
// registered under it.
constexpr const char* kAnalyzer = "ASRL1";
constexpr const char* kAnalyzerResource = "ASRL1::INSTR";

// rvtsim is started from the demo's own folder at maximum speed, with each --fault passed on as
// its own pair of arguments.
process::ChildProgram startSimulator(const DemoOptions& o) {
    std::vector<std::string> args{"--pty", "--speed", "max", "--scenario", o.scenario};
    for (const std::string& f : o.faults) args.insert(args.end(), {"--fault", f});
    return process::ChildProgram((fs::path(process::executableFolder()) / "rvtsim").string(), args);
}

void printMessages(const ui::ScriptedHost& host) {
    for (const std::string& m : agent::shownMessages(host)) std::fprintf(stderr, "kddemo: %s\n", m.c_str());
}

// The viewer's evaluation of a project header; 0 when it was opened and every
// file it wrote is whole.
int evaluate(const std::string& header, ui::ScriptedHost& host) {
    // The model and callbacks are reset so the viewer starts from an empty model with only its own
    // callbacks bound.
    ui::unregisterCallbacks();
    ui::resetModel();
    const viewer::ProjectEvaluation e = viewer::evaluateProject(header, host);
    printEvaluation(e);
    for (const writer::WriteFailure& f : e.writeFailures)
        std::fprintf(stderr, "kddemo: %s\n", writer::describe(f).c_str());
    // 1 as well when the project opened but any file the viewer wrote failed.
    return e.opened && e.writeFailures.empty() ? 0 : 1;
}

int openProject(const DemoOptions& o) {
    // Checked before the regular-file test so that a device or pipe is reported as damage rather
    // than as a missing header.
    if (fileio::IsSpecialFile(o.open)) {
        std::fprintf(stderr, "kddemo: %s is not a plain file; the project is damaged\n", o.open.c_str());
        return 1;
    }
    if (!fs::is_regular_file(o.open)) {
        std::fprintf(stderr, "kddemo: no project header %s\n", o.open.c_str());
        return 1;
    }
    ui::ScriptedHost host(ui::CallHistory::PopupsOnly);
    ui::ScopedHost scopedHost(host);
    std::printf("kddemo: evaluating %s\n", o.open.c_str());
    const int result = evaluate(o.open, host);
    printViewerWay(process::executableFolder(), {o.open});
    return result;
}

int recordAndEvaluate(const DemoOptions& o) {
    process::ChildProgram simulator = startSimulator(o);
    // The first line rvtsim prints is taken as its terminal's name; an empty one means it did not
    // start.
    const std::string terminal = simulator.firstLine();
    if (terminal.empty()) {
        std::fprintf(stderr, "kddemo: rvtsim did not start (scenario %s)\n", o.scenario.c_str());
        return 1;
    }
    // Once rvtsim has ended its terminal's name may go to another program:
    // the name is opened only while rvtsim runs.
    const pid_t simulatorPid = simulator.pid();
    visa::registerTransport(kAnalyzerResource, [terminal, simulatorPid]() -> std::unique_ptr<visa::Transport> {
        // While rvtsim has ended the factory yields no transport, so the agent finds no analyzer
        // instead of opening the terminal.
        if (!programEnd(simulatorPid).empty()) return nullptr;
        visa::ViStatus status = 0;
        return visa::openSerialTransport(terminal, &status);
    });

    ui::ScriptedHost host(ui::CallHistory::PopupsOnly);
    ui::ScopedHost scopedHost(host);
    agent::RoadRequest request;
    request.analyzer = kAnalyzer;
    request.folder = o.out;
    request.header = fileio::joinPath(o.out, "demo.hdr");
    request.hours = o.hours;
    // AgentNotStarted returns without printing the host's messages; the other failures print them.
    switch (agent::setUpRecording(host, request)) {
    case agent::RoadSetup::Ready:
        break;
    case agent::RoadSetup::AgentNotStarted:
        return 1;
    case agent::RoadSetup::AnalyzerNotListed:
        std::fprintf(stderr, "kddemo: the search did not list the analyzer on %s\n", kAnalyzer);
        printMessages(host);
        return 1;
    case agent::RoadSetup::SettingsRefused:
        std::fprintf(stderr, "kddemo: a setup panel refused its values\n");
        printMessages(host);
        return 1;
    }

    std::printf("kddemo: scenario %s on %s, %.1f simulated hours into %s\n", o.scenario.c_str(), terminal.c_str(),
                o.hours, o.out.c_str());
    agent::RoadProgress progress;
    // Progress callbacks flush stdout so each line shows while the recording still runs.
    progress.restarted = [](const std::string& name) {
        std::printf("  the analyzer was lost; the recording goes on as %s\n", name.c_str());
        std::fflush(stdout);
    };
    progress.hoursRecorded = [](int hours) {
        std::printf("  %d h recorded\n", hours);
        std::fflush(stdout);
    };
    progress.stalled = [](int seconds) { std::printf("kddemo: nothing recorded for %d s; stopping\n", seconds); };
    // The agent asks this to learn whether rvtsim has ended and how.
    progress.analyzerEnded = [simulatorPid] { return programEnd(simulatorPid); };
    const agent::RecordingRoad road = agent::recordHours(host, request, progress);
    if (!road.started) {
        printMessages(host);
        return 1;
    }
    for (const agent::RecordedProject& p : road.projects) printProject(p.base, p.seconds);
    for (const std::string& m : agent::shownMessages(host)) std::printf("  message: %s\n", m.c_str());
    agent::discardAgentPanels();
    // An empty factory unregisters the analyzer's transport before the viewer runs.
    visa::registerTransport(kAnalyzerResource, {});
    // The recording went on, but the settings it used are lost with the program.
    const bool settingsLost = road.settingsNotSaved.has_value();
    if (settingsLost)
        std::fprintf(stderr, "kddemo: the settings were not saved: %s: %s\n", road.settingsNotSaved->path.c_str(),
                     road.settingsNotSaved->reason.c_str());
    // What a full disk left is whole, but not the recording asked for; its
    // reports could not be written either.
    if (road.writeFailure) {
        std::fprintf(stderr, "kddemo: the recording stopped: %s\n", writer::describe(*road.writeFailure).c_str());
        return 1;
    }
    // An ended rvtsim stops the recording with exit code 1 even though its projects were printed.
    if (!road.analyzerEnded.empty()) {
        std::fprintf(stderr, "kddemo: the recording stopped: rvtsim %s\n", road.analyzerEnded.c_str());
        return 1;
    }
    if (!road.endedBy.empty()) {
        std::fprintf(stderr, "kddemo: the recording stopped before %.2f h: %s\n", o.hours, road.endedBy.c_str());
        return 1;
    }
    // Lost settings alone already make the exit code 1; each evaluation's result is OR'd in.
    int result = settingsLost ? 1 : 0;
    std::vector<std::string> headers;
    for (const agent::RecordedProject& p : road.projects) {
        // The host is cleared for each project so one evaluation's messages do not carry into the
        // next.
        host.clear();
        headers.push_back(kd::headerFile(p.base));
        result |= evaluate(headers.back(), host);
    }
    printViewerWay(process::executableFolder(), headers);
    return result;
}

}  // namespace

int kddemoMain(int argc, char** argv) {
    DemoOptions o;
    if (!parseDemoOptions(argc, argv, o)) {
        std::fputs(kDemoUsage, stderr);
        return 2;
    }
    // The default output folder is "demo" beside the folder that holds the program.
    if (o.out.empty()) o.out = (fs::path(process::executableFolder()).parent_path() / "demo").string();
    std::error_code ec;
    // A failure to create the folder is not checked here; it shows up later when files are
    // written.
    fs::create_directories(o.out, ec);
    o.out = fs::absolute(o.out).string();
    // A scenario naming an existing path is made absolute; otherwise it is passed on as a scenario
    // name.
    if (!o.scenario.empty() && fs::exists(o.scenario)) o.scenario = fs::absolute(o.scenario).string();
    // Relative paths name the caller's folder, not the one the demo works in.
    if (!o.open.empty()) o.open = fs::absolute(o.open).string();
    // The demo works inside the output folder from here on, which is why the paths above were made
    // absolute first.
    fileio::setProgramFolder(o.out);
    fileio::setCurrentFolder(o.out);
    return o.open.empty() ? recordAndEvaluate(o) : openProject(o);
}

}  // namespace demo
