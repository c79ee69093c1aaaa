// The recording of the road: Start, a look at the projects every 10 ms until
// the hours are recorded, Stop.
#include <chrono>
#include <thread>

#include "agent/panels/agent_panels.h"
#include "agent/params/agent_params.h"
#include "agent/road/main_window_road.h"
#include "agent/road/road_menu.h"
#include "agent/state/run_state.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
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
// The simulator at full speed gives some 5000 cycles a second: every cycle
// between the look that finds the hours recorded and the one before is
// recorded beyond them.
constexpr auto kLookEvery = std::chrono::milliseconds(10);

// The cycles in the part sets the project's header names; files of an
// earlier recording beyond them are not this one's.
long long cyclesRecorded(const std::string& header) {
    const int last = kd::readHeaderCounter(header, kd::HeaderCounter::LastPartIndex).value_or(-1);
    const std::string base = fileio::headerBaseName(header);
    long long n = 0;
    for (int k = 0; k <= last; ++k) {
        long long size = 0;
        if (fileio::FileExists(kd::partSetFiles(base, k).halfWave, &size) && size > 0)
            n += size / static_cast<long long>(kd::kHalfWaveRecordSize);
    }
    return n;
}

std::string nameOf(const std::string& header) {
    std::string drive, folder, name;
    fileio::SplitPath(header, drive, folder, name);
    return fileio::headerBaseName(name);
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

// The last message the agent showed after the first calls of the host: what
// ended a recording that ended by itself.
std::string lastMessageAfter(const ui::ScriptedHost& host, size_t first) {
    const std::vector<ui::PopupCall> calls = host.calls();
    for (size_t k = calls.size(); k > first; --k) {
        const ui::PopupCall& c = calls[k - 1];
        if (c.kind != ui::PopupKind::Confirm && c.kind != ui::PopupKind::FileSelect) return c.title + ": " + c.text;
    }
    return "the agent showed no message";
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
    const size_t shownBeforeRecording = host.calls().size();
    bool endedItself = false;
    // The road: the projects this recording wrote, the first and one more
    // each time the analyzer is lost; a name an earlier run holds is skipped
    // by the restart and is none of them.
    const std::vector<std::string>& headers = runState().recordedHeaders;
    const long long wanted = static_cast<long long>(request.hours * 3600.0 * 5.0);
    int shownHour = -1;
    std::vector<Clock::time_point> projectBegan{began};
    long long recorded = 0;
    auto lastProgress = Clock::now();
    for (;;) {
        const RunState& run = runState();
        const bool going = run.RVTstatus || run.restarting;
        long long done = 0;
        for (const std::string& header : headers) done += cyclesRecorded(header);
        if (done >= wanted) break;
        if (!going) {
            endedItself = true;
            break;
        }
        if (progress.analyzerEnded) {
            out.analyzerEnded = progress.analyzerEnded();
            if (!out.analyzerEnded.empty()) break;
        }
        const auto now = Clock::now();
        while (projectBegan.size() < headers.size()) {
            projectBegan.push_back(now);
            if (progress.restarted) progress.restarted(nameOf(headers[projectBegan.size() - 1]));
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
        waitServingTheWindow(kLookEvery);
    }
    chooseMainMenuItem(menu::kStop);
    out.writeFailure = runState().projectWriter.failure();
    // The worker's messages reach the window through its queue: the one that
    // told why the recording ended may still wait there.
    threads::serveUiQueue();
    if (endedItself && !out.writeFailure) out.endedBy = lastMessageAfter(host, shownBeforeRecording);
    out.settingsNotSaved = defaultParameterFailure();
    const auto ended = Clock::now();
    while (projectBegan.size() < headers.size()) projectBegan.push_back(ended);
    for (size_t k = 0; k < headers.size(); ++k) {
        if (!fileio::FileExists(headers[k])) continue;
        const auto until = k + 1 < headers.size() ? projectBegan[k + 1] : ended;
        out.projects.push_back(
            {fileio::headerBaseName(headers[k]), std::chrono::duration<double>(until - projectBegan[k]).count()});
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
