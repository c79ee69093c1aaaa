// The recording of the road: Start, a look at the projects every 100 ms until
// the hours are recorded, Stop.
#include <algorithm>
#include <chrono>
#include <thread>

#include "agent/panels/agent_panels.h"
#include "agent/params/agent_params.h"
#include "agent/road/main_window_road.h"
#include "agent/road/road_menu.h"
#include "agent/state/run_state.h"
#include "platform/fileio/fileio.h"
#include "platform/threads/ui_thread.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "shared/records.h"

namespace agent {
namespace {

using Clock = std::chrono::steady_clock;

// A recording that gains no cycle for so long (an analyzer that stays away)
// is stopped.
constexpr int kQuietSeconds = 300;
constexpr long long kCyclesPerHour = 5 * 3600;

long long cyclesRecorded(const std::string& base, int parts) {
    long long n = 0;
    for (int k = 0; k <= parts; ++k) {
        long long size = 0;
        if (fileio::FileExists(kd::partSetFiles(base, k).halfWave, &size) && size > 0)
            n += size / static_cast<long long>(kd::kHalfWaveRecordSize);
    }
    return n;
}

// Sleeps, running meanwhile what the worker hands to the window.
void waitServingTheWindow(Clock::duration span) {
    const auto end = Clock::now() + span;
    while (Clock::now() < end) {
        threads::serveUiQueue();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void tell(const std::function<void(int)>& f, int value) {
    if (f) f(value);
}

}  // namespace

RecordingRoad recordHours(ui::ScriptedHost& host, const RoadRequest& request, const RoadProgress& progress) {
    // The road is the user at the window: its thread is the UI thread, which
    // owns the settings and names the restarted projects.
    threads::ScopedUiThread uiThread;
    RecordingRoad out;
    const auto began = Clock::now();
    host.answer(1);  // replace a project of an earlier run
    chooseMainMenuItem(menu::kStart);
    if (!runState().RVTstatus) return out;
    out.started = true;
    // The road: the first project, and one more under the next restart
    // number each time the analyzer is lost.
    const std::string first = kd::textOf(para.projectBaseName);
    const std::string name = first.substr(0, first.rfind('_'));
    auto projectOf = [&](int restart) { return kd::projectBase(request.folder, kd::recordingBaseName(name, restart)); };
    const long long wanted = static_cast<long long>(request.hours * 3600.0 * 5.0);
    const int parts = static_cast<int>(wanted / para.fileSetLength) + 1;
    int shownHour = -1;
    int restarts = 0;
    std::vector<Clock::time_point> projectBegan{began};
    long long recorded = 0;
    auto lastProgress = Clock::now();
    for (;;) {
        const RunState& run = runState();
        const bool going = run.RVTstatus || run.restarting;
        restarts = std::max(restarts, static_cast<int>(run.global_counter));
        long long done = 0;
        for (int k = 0; k <= restarts; ++k) done += cyclesRecorded(projectOf(k), parts);
        if (done >= wanted || !going) break;
        const auto now = Clock::now();
        while (static_cast<int>(projectBegan.size()) <= restarts) {
            projectBegan.push_back(now);
            if (progress.restarted)
                progress.restarted(kd::recordingBaseName(name, static_cast<int>(projectBegan.size()) - 1));
        }
        if (done > recorded) {
            recorded = done;
            lastProgress = now;
        } else if (now - lastProgress > std::chrono::seconds(kQuietSeconds)) {
            tell(progress.stalled, kQuietSeconds);
            break;
        }
        if (static_cast<int>(done / kCyclesPerHour) != shownHour) {
            shownHour = static_cast<int>(done / kCyclesPerHour);
            tell(progress.hoursRecorded, shownHour);
        }
        waitServingTheWindow(std::chrono::milliseconds(100));
    }
    restarts = std::max(restarts, static_cast<int>(runState().global_counter));
    chooseMainMenuItem(menu::kStop);
    out.writeFailure = runState().projectWriter.failure();
    const auto ended = Clock::now();
    while (static_cast<int>(projectBegan.size()) <= restarts) projectBegan.push_back(ended);
    for (int k = 0; k <= restarts; ++k) {
        if (!fileio::FileExists(kd::headerFile(projectOf(k)))) continue;
        const auto until = k < restarts ? projectBegan[k + 1] : ended;
        out.projects.push_back({projectOf(k), std::chrono::duration<double>(until - projectBegan[k]).count()});
    }
    return out;
}

std::vector<std::string> shownMessages(const ui::ScriptedHost& host) {
    std::vector<std::string> out;
    for (const auto& c : host.calls())
        if (c.kind != ui::PopupKind::Confirm && c.kind != ui::PopupKind::FileSelect)
            out.push_back(c.title + ": " + c.text);
    return out;
}

}  // namespace agent
