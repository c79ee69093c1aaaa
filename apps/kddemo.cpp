// The main job: the simulated analyzer (rvtsim on a pseudo-terminal, as fast
// as the agent reads) records a project through the agent's main window, as a
// user drives it headless: the search, the analyzer's line, the ranges, the
// measuring and event settings, Start and Stop from the menu; then it shows where the project is and what it holds, and
// the viewer, headless, evaluates it through its own callbacks: EN 50160 over
// the whole project and the dips and swells.
//   kddemo [--hours H] [--scenario NAME|FILE] [--fault SPEC]... [--out DIR]
//   (--fault is rvtsim's; the recording goes on through every restart after
//   a lost analyzer until the hours are recorded, demo_0, demo_1, ...)
//   kddemo --open FILE.hdr [--out DIR]   (evaluates an existing project)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/panels/setup_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/recording_control.h"
#include "agent/recording/run_state.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "platform/ui/user_input.h"
#include "platform/visa/serial_transport.h"
#include "platform/visa/transport.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "shared/time_text.h"
#include "viewer/launcher/headless_evaluation.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    double hours = 9;
    std::string scenario = "normal";
    std::string out;
    std::string open;  // a project to evaluate without recording
    std::vector<std::string> faults;  // rvtsim's --fault specs
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--hours") {
            char* end = nullptr;
            o.hours = std::strtod(v.c_str(), &end);
            if (*end || !(o.hours > 0) || o.hours > 24 * 366) return false;
        } else if (a == "--scenario") {
            o.scenario = v;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--open") {
            o.open = v;
        } else if (a == "--fault") {
            o.faults.push_back(v);
        } else {
            return false;
        }
    }
    return true;
}

fs::path programDirectory() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// rvtsim on a pseudo-terminal; ended with the object.
class Simulator {
public:
    Simulator(const std::string& scenario, const std::vector<std::string>& faults) {
        std::vector<std::string> words{(programDirectory() / "rvtsim").string(), "--pty", "--speed", "max",
                                       "--scenario", scenario};
        for (const std::string& f : faults) words.insert(words.end(), {"--fault", f});
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c = 0;
        pollfd p{out[0], POLLIN, 0};
        while (::poll(&p, 1, 10000) > 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        terminal_ = line;
    }
    ~Simulator() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    const std::string& terminal() const { return terminal_; }

private:
    pid_t pid_ = -1;
    std::string terminal_;
};

// A recording that gains no cycle for so long (an analyzer that stays away)
// is stopped.
constexpr int kQuietSeconds = 300;

// Items of the main window's setup menu the demo opens.
constexpr int kMeasuringMenu = 9;
constexpr int kRangesMenu = 10;
constexpr int kEventsMenu = 13;

void chooseMenu(int item) {
    ui::userChooseMenuItem(agent::agentPanels().menuHandle, item, agent::agentPanels().panelHandle);
}

// Each step as the user does it: values into the panel's controls, then its
// OK; a refused OK leaves the panel open with its message.
bool panelAccepted(int panel, int ok) {
    ui::userPressButton(panel, ok);
    int shown = 0;
    ui::GetPanelAttribute(panel, ui::ATTR_PANEL_VISIBLE, shown);
    return shown == 0;
}

// Direct measurement searches the VISA table; the analyzer's line is chosen
// with a double click, which asks where the project goes.
bool chooseAnalyzer(ui::ScriptedHost& host, const std::string& header) {
    const int start = agent::appPanels().panelStart;
    ui::userSetValue(start, agent::start::kDirect, 1);
    int count = 0;
    ui::GetNumListItems(start, agent::start::kInstruments, count);
    for (int i = 0; i < count; ++i) {
        std::string label;
        ui::GetLabelFromIndex(start, agent::start::kInstruments, i, label);
        if (label.find("ASRL1") == std::string::npos) continue;
        host.answerPath(header, ui::VAL_NEW_FILE_SELECTED);
        return ui::userDoubleClickItem(start, agent::start::kInstruments, i) == 0;
    }
    return false;
}

// All four channels on the 400 V and 10 A ranges, unscaled.
bool setRanges() {
    chooseMenu(kRangesMenu);
    const int panel = agent::agentPanels().setupRanges;
    for (int ch = 0; ch < 4; ++ch) {
        ui::SetCtrlVal(panel, agent::ranges::kVoltageRange[ch], 400);
        ui::SetCtrlVal(panel, agent::ranges::kCurrentRange[ch], 10);
        ui::SetCtrlVal(panel, agent::ranges::kVoltageScale[ch], 1.0);
        ui::SetCtrlVal(panel, agent::ranges::kCurrentScale[ch], 1.0);
    }
    return panelAccepted(panel, agent::ranges::kOk);
}

// 1-s storage, 10-min flicker intervals, one hour of cycles per part set.
bool setMeasuring() {
    chooseMenu(kMeasuringMenu);
    const int panel = agent::agentPanels().setupMeas;
    ui::SetCtrlVal(panel, agent::measuring::kTitle, std::string("kddemo"));
    ui::SetCtrlVal(panel, agent::measuring::kStorageInterval, 1.0);
    ui::SetCtrlVal(panel, agent::measuring::kFlickerInterval, 600);
    ui::SetCtrlVal(panel, agent::measuring::kFileSetLength, 18000);
    return panelAccepted(panel, agent::measuringButtons::kOk);
}

void clearConditions(int panel, int list, int deleteButton) {
    int count = 0;
    while (ui::GetNumListItems(panel, list, count) == 0 && count > 0) {
        ui::SetCtrlIndex(panel, list, 0);
        ui::userPressButton(panel, deleteButton);
        int left = 0;
        ui::GetNumListItems(panel, list, left);
        if (left >= count) return;
    }
}

void addCondition(int panel, bool samplingSheet, int quantity, int direction, double threshold) {
    using namespace agent;
    ui::SetCtrlVal(panel, samplingSheet ? sampling::kQuantity : rms::kQuantity, quantity);
    ui::SetCtrlVal(panel, samplingSheet ? sampling::kDirection : rms::kDirection, direction);
    ui::SetCtrlVal(panel, samplingSheet ? sampling::kThreshold : rms::kThreshold, threshold);
    ui::userPressButton(panel, samplingSheet ? sampling::kInsert : rms::kInsert);
}

// R.m.s. events while Utrms1 is below 90 % or above 110 % of 230 V, no
// waveform snapshots (each would halt the stream for its transfer); dips
// below 90 %; ripple control at 183.3 Hz above 1 V held 2 s; r.m.s. event
// files of 60 s.
bool setEvents() {
    using namespace agent;
    chooseMenu(kEventsMenu);
    const AgentPanels& p = agentPanels();
    const int sample = p.panelEvSample, rmsSheet = p.panelEvRMS;
    clearConditions(sample, sampling::kConditions, sampling::kDelete);
    clearConditions(rmsSheet, rms::kConditions, rms::kDelete);
    addCondition(rmsSheet, false, 0, 1, 207.0);
    addCondition(rmsSheet, false, 0, 0, 253.0);
    for (int i = 0; i < 4; ++i) ui::CheckListItem(sample, sampling::kInputs, i, 0);
    for (int i = 0; i < 2; ++i) ui::CheckListItem(sample, sampling::kChannels, i, 0);
    ui::SetCtrlVal(rmsSheet, rms::kEventFileSeconds, 60);
    ui::SetCtrlVal(p.panelEvRund, signalling::kThreshold, 1.0);
    ui::SetCtrlVal(p.panelEvRund, signalling::kFrequency, 183.3);
    ui::SetCtrlVal(p.panelEvRund, signalling::kHoldSeconds, 2);
    ui::SetCtrlVal(p.panelDips, dips::kThreshold, 90.0);
    ui::SetCtrlVal(p.panelDips, dips::kReferenceVoltage, 230.0);
    return panelAccepted(p.panelEv, eventGenerator::kOk);
}

// The answered questions and file selections are the demo's own steps.
bool shownMessage(const ui::PopupCall& c) {
    return c.kind != ui::PopupKind::Confirm && c.kind != ui::PopupKind::FileSelect;
}

void printPopups(const ui::ScriptedHost& host) {
    for (const auto& c : host.calls())
        if (shownMessage(c))
            std::fprintf(stderr, "kddemo: %s: %s\n", c.title.c_str(), c.text.c_str());
}

long long sizeOf(const std::string& path) {
    long long size = 0;
    return fileio::FileExists(path, &size) ? size : -1;
}

long long cyclesRecorded(const std::string& base, int parts) {
    long long n = 0;
    for (int k = 0; k <= parts; ++k) {
        const long long s = sizeOf(kd::partSetFiles(base, k).halfWave);
        if (s > 0) n += s / static_cast<long long>(kd::kHalfWaveRecordSize);
    }
    return n;
}

int countFiles(const std::string& base, std::string_view ext) {
    int n = 0;
    while (fileio::FileExists(kd::numberedFile(base, n, ext))) ++n;
    return n;
}

void printProject(const std::string& base, double seconds) {
    kd::ProjectHeader h;
    std::string error;
    if (!kd::readProjectHeader(kd::headerFile(base), h, error)) {
        std::printf("kddemo: the header cannot be read: %s\n", error.c_str());
        return;
    }
    std::printf("\nProject %s\n", kd::headerFile(base).c_str());
    std::printf("  recorded in %.1f s; header: status %d, newest part set %d, r.m.s. event file %d, "
                "waveform file %d\n",
                seconds, h.runningStatus, h.lastPartIndex, h.lastRmsEventIndex, h.lastWaveformEventIndex);
    long long cycles = 0;
    for (int k = 0; k <= h.lastPartIndex; ++k) {
        const kd::PartSet part = kd::partSetFiles(base, k);
        const long long intervals = sizeOf(part.interval) / static_cast<long long>(kd::kIntervalRecordSize);
        const long long halfWaves = sizeOf(part.halfWave) / static_cast<long long>(kd::kHalfWaveRecordSize);
        const long long frequencies = sizeOf(part.frequency) / static_cast<long long>(kd::kFrequencyRecordSize);
        cycles += halfWaves;
        std::printf("  part set %d: %lld interval records, %lld half-wave and %lld frequency records\n", k,
                    intervals, halfWaves, frequencies);
    }
    std::printf("  %lld cycles (%s of measuring)\n", cycles, kd::Time2Asc(static_cast<long>(cycles / 5)).c_str());
    std::printf("  event files: %d r.m.s. (.ev), %d signalling (.evf), %d waveform (.evn)\n",
                countFiles(base, kd::kRmsEventExt), countFiles(base, kd::kSignallingEventExt),
                countFiles(base, kd::kWaveformEventExt));
}

void printEvaluation(const viewer::ProjectEvaluation& e) {
    if (!e.opened) {
        std::printf("\nThe viewer could not open the project.\n");
    } else {
        std::printf("\nEvaluation in the viewer: whole project, %s till %s (%s)\n", e.firstRecord.c_str(),
                    e.lastRecord.c_str(), e.duration.c_str());
        if (e.lamps.empty()) {
            std::printf("  EN 50160: no protocol (start returned %d)\n", e.enResult);
        } else {
            int passed = 0;
            for (const auto& lamp : e.lamps) passed += lamp.pass ? 1 : 0;
            std::printf("  EN 50160: %d of %zu criteria pass\n", passed, e.lamps.size());
            for (const auto& lamp : e.lamps) std::printf("    %-24s %s\n", lamp.label.c_str(), lamp.pass ? "pass" : "FAIL");
            // Harmonic orders only when one fails; the summary lamps stand for them.
            std::printf("  protocol rows:\n");
            int orders = 0;
            for (const auto& row : e.verdictRows) {
                const bool order = row.find(" harm. ") != std::string::npos;
                orders += order ? 1 : 0;
                if (!order || row.find("fail") != std::string::npos) std::printf("    %s\n", row.c_str());
            }
            std::printf("    (%d harmonic order rows; failing ones shown)\n", orders);
        }
        std::printf("  dips and swells: %d dips, %d swells (start returned %d)\n", e.dips, e.swells, e.dipsResult);
    }
    std::printf("  EN 50160 report: %s\n", e.enReport.empty() ? "(none)" : e.enReport.c_str());
    std::printf("  dips report:     %s\n", e.dipsReport.empty() ? "(none)" : e.dipsReport.c_str());
    for (const auto& m : e.messages) std::printf("  message: %s\n", m.c_str());
}

// The viewer's evaluation of a project header; 0 when it was opened.
int evaluate(const std::string& header, ui::ScriptedHost& host) {
    ui::unregisterCallbacks();
    ui::resetModel();
    const viewer::ProjectEvaluation e = viewer::evaluateProject(header, host);
    printEvaluation(e);
    return e.opened ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: kddemo [--hours H] [--scenario NAME|FILE] [--fault SPEC]... [--out DIR]\n"
                     "       kddemo --open FILE.hdr [--out DIR]\n");
        return 2;
    }
    if (o.out.empty()) o.out = (programDirectory().parent_path() / "demo").string();
    std::error_code ec;
    fs::create_directories(o.out, ec);
    o.out = fs::absolute(o.out).string();
    if (!o.scenario.empty() && fs::exists(o.scenario)) o.scenario = fs::absolute(o.scenario).string();
    // Relative paths name the caller's folder, not the one the demo works in.
    if (!o.open.empty()) o.open = fs::absolute(o.open).string();
    fileio::setProgramFolder(o.out);
    fileio::setCurrentFolder(o.out);
    if (!o.open.empty()) {
        if (!fs::is_regular_file(o.open)) {
            std::fprintf(stderr, "kddemo: no project header %s\n", o.open.c_str());
            return 1;
        }
        ui::ScriptedHost host(ui::CallHistory::PopupsOnly);
        ui::ScopedHost scopedHost(host);
        std::printf("kddemo: evaluating %s\n", o.open.c_str());
        return evaluate(o.open, host);
    }

    Simulator simulator(o.scenario, o.faults);
    if (simulator.terminal().empty()) {
        std::fprintf(stderr, "kddemo: rvtsim did not start (scenario %s)\n", o.scenario.c_str());
        return 1;
    }
    const std::string terminal = simulator.terminal();
    visa::registerTransport("ASRL1::INSTR", [terminal] {
        visa::ViStatus status = 0;
        return visa::openSerialTransport(terminal, &status);
    });

    ui::ScriptedHost host(ui::CallHistory::PopupsOnly);
    ui::ScopedHost scopedHost(host);
    if (agent::startAgent() != 0) return 1;
    const std::string header = fileio::joinPath(o.out, "demo.hdr");
    if (!chooseAnalyzer(host, header)) {
        std::fprintf(stderr, "kddemo: the search did not list the analyzer on ASRL1\n");
        printPopups(host);
        return 1;
    }
    if (!setRanges() || !setMeasuring() || !setEvents()) {
        std::fprintf(stderr, "kddemo: a setup panel refused its values\n");
        printPopups(host);
        return 1;
    }

    std::printf("kddemo: scenario %s on %s, %.1f simulated hours into %s\n", o.scenario.c_str(), terminal.c_str(),
                o.hours, o.out.c_str());
    const auto began = std::chrono::steady_clock::now();
    host.answer(1);  // replace a project of an earlier run
    chooseMenu(agent::menu::kStart);
    if (!agent::runState().RVTstatus) {
        printPopups(host);
        return 1;
    }
    // The road: the first project, and one more under the next restart
    // number each time the analyzer is lost.
    const std::string first = kd::textOf(agent::para.projectBaseName);
    const std::string name = first.substr(0, first.rfind('_'));
    auto projectOf = [&](int restart) { return kd::projectBase(o.out, kd::recordingBaseName(name, restart)); };
    const long long wanted = static_cast<long long>(o.hours * 3600.0 * 5.0);
    const int parts = static_cast<int>(wanted / agent::para.fileSetLength) + 1;
    int shownHour = -1;
    int restarts = 0;
    std::vector<std::chrono::steady_clock::time_point> projectBegan{began};
    long long progress = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    for (;;) {
        const agent::RunState& run = agent::runState();
        const bool going = run.RVTstatus || run.restarting;
        restarts = std::max(restarts, static_cast<int>(run.global_counter));
        long long done = 0;
        for (int k = 0; k <= restarts; ++k) done += cyclesRecorded(projectOf(k), parts);
        if (done >= wanted || !going) break;
        const auto now = std::chrono::steady_clock::now();
        while (static_cast<int>(projectBegan.size()) <= restarts) {
            projectBegan.push_back(now);
            std::printf("  the analyzer was lost; the recording goes on as %s\n",
                        kd::recordingBaseName(name, static_cast<int>(projectBegan.size()) - 1).c_str());
            std::fflush(stdout);
        }
        if (done > progress) {
            progress = done;
            lastProgress = now;
        } else if (now - lastProgress > std::chrono::seconds(kQuietSeconds)) {
            std::printf("kddemo: nothing recorded for %d s; stopping\n", kQuietSeconds);
            break;
        }
        if (static_cast<int>(done / 18000) != shownHour) {
            shownHour = static_cast<int>(done / 18000);
            std::printf("  %d h recorded\n", shownHour);
            std::fflush(stdout);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    restarts = std::max(restarts, static_cast<int>(agent::runState().global_counter));
    chooseMenu(agent::menu::kStop);
    const auto ended = std::chrono::steady_clock::now();
    while (static_cast<int>(projectBegan.size()) <= restarts) projectBegan.push_back(ended);
    std::vector<std::string> road;
    for (int k = 0; k <= restarts; ++k) {
        if (!fileio::FileExists(kd::headerFile(projectOf(k)))) continue;
        road.push_back(projectOf(k));
        const auto until = k < restarts ? projectBegan[k + 1] : ended;
        printProject(road.back(), std::chrono::duration<double>(until - projectBegan[k]).count());
    }
    for (const auto& c : host.calls())
        if (shownMessage(c)) std::printf("  message: %s: %s\n", c.title.c_str(), c.text.c_str());
    agent::discardAgentPanels();
    visa::registerTransport("ASRL1::INSTR", {});
    int result = 0;
    for (const std::string& base : road) {
        host.clear();
        result |= evaluate(kd::headerFile(base), host);
    }
    return result;
}
