// The EN 50160 evaluation of a generated week at 1-s storage as a user starts
// it in the viewer's analysis window: on the Qt host (offscreen windows, the
// modal progress dialog and the protocol window drawn) against the same
// callbacks on the headless host. The project is opened once per host on the
// virtual clock, so the opening's pauses do not count; the evaluation itself
// runs on the real clock, which paces the progress dialog.
//
// BM_WindowAgainstHeadless takes turns: each iteration evaluates once on
// each host, so both meet the same state of the shared machine; its
// counters are the CPU and real time of each and their ratios.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <memory>
#include <optional>
#include <string>

#include "bench/generated_week.h"
#include "bench/temp_folder.h"
#include "gui/qt_host.h"
#include "platform/clock/clock.h"
#include "platform/fileio/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/panels.h"
#include "platform/ui/scripted_host.h"
#include "viewer/app/start_viewer.h"
#include "viewer/launcher/overview_cursors.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/viewer_panels.h"

namespace {

struct Project {
    kdbench::TempFolder folder{"kdbench-en-window", kdbench::TempFolder::IfNotMade::Exit};
    std::string header;

    Project() : header(kdbench::generateWeek(folder.path())) {
        fileio::setProgramFolder(folder.path());
        fileio::setCurrentFolder(folder.path());
    }
};

Project& project() {
    static Project p;
    return p;
}

// The Qt host answering as the user does: the week in the project selection,
// OK to every message, "prepare anew" when the working file is offered.
class UserAtTheWindow : public gui::QtHost {
public:
    ui::Selection fileSelectPopup(const ui::FileSelectRequest&) override {
        return {ui::VAL_EXISTING_FILE_SELECTED, project().header};
    }
    int messagePopup(const std::string&, const std::string&) override { return 1; }
    int genericPopup(const ui::GenericPopupRequest&) override { return 1; }
};

// Opens the week on the virtual clock and sets the window over all of it.
bool openWeek() {
    ui::unregisterCallbacks();
    ui::resetModel();
    clk::VirtualClock clock;
    clk::ScopedClock scoped(clock);
    if (viewer::startViewer() != 0) return false;
    viewer::coverWholeOverview(viewer::viewerPanels().analysisPanel);
    return true;
}

// Start on the analysis panel with EN 50160 chosen, then the protocol's Close.
bool evaluateEN50160() {
    const int panel = viewer::viewerPanels().analysisPanel;
    ui::SetCtrlVal(panel, viewer::analysispanel::kAnalysisKind, static_cast<int>(viewer::AnalysisEN50160));
    ui::fireCtrlEvent(panel, viewer::analysispanel::kAnalysisKind, ui::EVENT_VAL_CHANGED);
    if (ui::fireCtrlEvent(panel, viewer::analysispanel::kStart, ui::EVENT_COMMIT) != 0) return false;
    const int protocol = viewer::viewerPanels().enProtocolPanel;
    if (protocol <= 0) return false;
    ui::fireCtrlEvent(protocol, viewer::enprotocolpanel::kClose, ui::EVENT_COMMIT);
    return true;
}

// The Qt application of a window benchmark, offscreen unless a platform is set.
class OffscreenApplication {
public:
    OffscreenApplication() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }

private:
    int argc_ = 1;
    char name_[sizeof "bench_en50160_window"] = "bench_en50160_window";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

void BM_EN50160Headless(benchmark::State& state) {
    project();
    ui::ScriptedHost host(ui::CallHistory::PopupsOnly);
    ui::ScopedHost scoped(host);
    host.answerPath(project().header);
    if (!openWeek()) state.SkipWithError("the week did not open");
    for (auto _ : state)
        if (!evaluateEN50160()) state.SkipWithError("the evaluation failed");
}

void BM_EN50160InTheWindow(benchmark::State& state) {
    project();
    const OffscreenApplication app;
    UserAtTheWindow host;
    if (!openWeek()) state.SkipWithError("the week did not open");
    host.sync();
    QApplication::processEvents();
    for (auto _ : state)
        if (!evaluateEN50160()) state.SkipWithError("the evaluation failed");
}

double clockMilliseconds(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU time of every thread of the process and real time of one evaluation.
struct Taken {
    double cpu = 0, real = 0;
};

bool timedEvaluation(Taken& sum) {
    const double cpu = clockMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    const double real = clockMilliseconds(CLOCK_MONOTONIC);
    const bool done = evaluateEN50160();
    sum.cpu += clockMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    sum.real += clockMilliseconds(CLOCK_MONOTONIC) - real;
    return done;
}

void BM_WindowAgainstHeadless(benchmark::State& state) {
    project();
    const OffscreenApplication app;
    Taken headless, window;
    for (auto _ : state) {
        {
            ui::ScriptedHost host(ui::CallHistory::PopupsOnly);
            ui::ScopedHost scoped(host);
            host.answerPath(project().header);
            if (!openWeek() || !timedEvaluation(headless)) state.SkipWithError("the headless evaluation failed");
        }
        {
            UserAtTheWindow host;
            if (!openWeek()) state.SkipWithError("the week did not open");
            host.sync();
            QApplication::processEvents();
            if (!timedEvaluation(window)) state.SkipWithError("the evaluation in the window failed");
        }
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["headless_cpu_ms"] = headless.cpu / n;
    state.counters["window_cpu_ms"] = window.cpu / n;
    state.counters["cpu_ratio"] = window.cpu / headless.cpu;
    state.counters["headless_real_ms"] = headless.real / n;
    state.counters["window_real_ms"] = window.real / n;
    state.counters["real_ratio"] = window.real / headless.real;
}

}  // namespace

BENCHMARK(BM_EN50160Headless)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);
BENCHMARK(BM_EN50160InTheWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);
BENCHMARK(BM_WindowAgainstHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);
