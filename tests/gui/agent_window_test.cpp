// kdagent's main window on the Qt host while a recording runs: the timer's
// countdown and a line of an event list are on screen, and the window
// renders to a PNG.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "agent/app/agent_app.h"
#include "agent/panels/agent_panels.h"
#include "agent/panels/app_panels.h"
#include "agent/params/agent_params.h"
#include "agent/recording/recording_control.h"
#include "agent/search/instrument_search.h"
#include "agent/state/run_state.h"
#include "gui/qt_host.h"
#include "gui/text.h"
#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/timers.h"
#include "platform/ui/user_input.h"
#include "platform/visa/transport.h"
#include "shared/time_text.h"
#include "sim/analyzer.h"
#include "sim/inprocess_transport.h"
#include "sim/recording_parameters.h"
#include "tests/support/temp_folder.h"

namespace {

// The Qt host with the project file chosen as a user would.
class AnsweringHost : public gui::QtHost {
public:
    std::string project;
    ui::Selection fileSelectPopup(const ui::FileSelectRequest&) override {
        return {ui::VAL_NEW_FILE_SELECTED, project};
    }
    int messagePopup(const std::string&, const std::string&) override { return 1; }
    int confirmPopup(const std::string&, const std::string&) override { return 1; }
};

// Waits in real time for the worker thread, keeping the windows current.
bool eventually(AnsweringHost& host, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        host.sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    host.sync();
    return true;
}

std::string widgetText(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return gui::fromQt(edit->text());
    if (auto* label = qobject_cast<QLabel*>(w)) return gui::fromQt(label->text());
    return "";
}

// Ends a recording the test leaves running, also after a failed assertion,
// so the worker never outlives the clock and the host.
struct StopRecordingAtEnd {
    ~StopRecordingAtEnd() {
        agent::RunState& run = agent::runState();
        if (run.RVTstatus || run.restarting) {
            run.notstop = 0;
            agent::stop_measurement(1);
        }
        visa::registerTransport("GPIB::7", {});
        agent::discardAgentPanels();
        ui::resetModel();
    }
};

bool hasInk(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return true;
    return false;
}

TEST(AgentWindow, ShowsTheCountdownAndAnEventLineWhileRecording) {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock useClock(clock);
    ui::resetModel();
    agent::para = kd::MeasurementParameters{};
    agent::viparam().clear();
    auto analyzer = std::make_shared<sim::Analyzer>(*sim::builtinScenario("normal"), sim::Pace::asFastAsRead());
    sim::registerInProcess("GPIB::7", analyzer);

    AnsweringHost host;
    host.project = tmp.file("grid.hdr");
    StopRecordingAtEnd stopAtEnd;
    ASSERT_EQ(agent::startAgent(), 0);
    const int startPanel = agent::appPanels().panelStart;
    ui::userSetValue(startPanel, agent::start::kDirect, 1);
    ASSERT_EQ(ui::userDoubleClickItem(startPanel, agent::start::kInstruments, 0), 0);
    // The settings of a recording from the simulator, on top of the chosen
    // analyzer and project.
    const kd::MeasurementParameters settings = sim::recordingParameters(tmp.path());
    agent::para.storageInterval = settings.storageInterval;
    agent::para.flickerInterval = settings.flickerInterval;
    agent::para.durationIntervals = settings.durationIntervals;
    agent::para.fileSetLength = settings.fileSetLength;
    agent::para.rmsEventFileSeconds = settings.rmsEventFileSeconds;
    agent::para.samplingFrequency = settings.samplingFrequency;
    for (int c = 0; c < 4; ++c) {
        agent::para.voltageRange[c] = settings.voltageRange[c];
        agent::para.currentRange[c] = settings.currentRange[c];
        agent::para.voltageScale[c] = settings.voltageScale[c];
        agent::para.currentScale[c] = settings.currentScale[c];
    }

    const int monitor = agent::agentPanels().panelHandle;
    ui::userChooseMenuItem(agent::agentPanels().menuHandle, agent::menu::kStart, monitor);
    agent::RunState& run = agent::runState();
    ASSERT_EQ(run.RVTstatus.load(), 1);
    ASSERT_TRUE(eventually(host, [&] { return run.state.load() == 2 && run.global_time.load() > 0; }));

    // A click on the main window asks for a snapshot: the snapshot list gets
    // its line. A click that lands between the worker's look and the writer's
    // end of the same cycle is taken without a line, so click until it shows.
    int lines = 0;
    ASSERT_TRUE(eventually(host, [&] {
        ui::GetNumListItems(monitor, agent::monitor::kSnapshotList, lines);
        if (lines == 0 && !run.waveform) {
            run.user = 1;
            run.waveform = 1;
        }
        return lines > 0;
    }));
    std::string line;
    ui::GetLabelFromIndex(monitor, agent::monitor::kSnapshotList, 0, line);
    EXPECT_NE(line.find("User"), std::string::npos) << line;

    ASSERT_EQ(ui::tickTimer(monitor, agent::monitor::kTimer), 1);
    host.sync();
    QWidget* countdown = host.controlWidget(monitor, agent::monitor::kShortTermRemaining);
    ASSERT_NE(countdown, nullptr);
    const std::string shown = widgetText(countdown);
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown.size(), kd::Time2Asc(run.global_time.load()).size());

    QWidget* window = host.window(monitor);
    ASSERT_NE(window, nullptr);
    const QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(hasInk(image));
    EXPECT_TRUE(image.save(QString::fromStdString(tmp.file("monitor.png"))));
    QWidget* list = host.controlWidget(monitor, agent::monitor::kSnapshotList);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(hasInk(list->grab().toImage()));

    ui::userChooseMenuItem(agent::agentPanels().menuHandle, agent::menu::kStop, monitor);
    EXPECT_EQ(run.RVTstatus.load(), 0);
    EXPECT_EQ(run.id.load(), 0u);
}

}  // namespace
