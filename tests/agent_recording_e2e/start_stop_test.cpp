// Start and stop of a PC recording against the in-process simulator: what is
// sent, what is written, and the menus; a start that would overwrite a
// project; a logger start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "e2e_fixture.h"
#include "platform/fileio/paths.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/project_header.h"

namespace e2etest {
namespace {

namespace menu = agent::menu;

// True when `wanted` appears in `lines` in this order (other lines between).
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted) {
    // Each search starts just past the previous match, so the wanted lines must appear in that
    // order, and a repeated wanted line needs a second occurrence. An empty `wanted` gives true.
    // Example: lines {A, X, B} with wanted {A, B}: A is found at 0, the search from 1 finds B at
    // 2, and the result is true. With wanted {B, A} the search from 3 finds no A, and the result
    // is false.
    auto at = lines.begin();
    for (const std::string& w : wanted) {
        at = std::find(at, lines.end(), w);
        if (at == lines.end()) return false;
        ++at;
    }
    return true;
}

// Drops a single trailing line feed, so that a command string can be compared with the analyzer's
// received lines in the order check below.
std::string withoutLineFeed(std::string s) {
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

// Tables given as plain values are the ones recorded even when the condition
// lists are empty.
TEST_F(InProcessRecording, GivenTriggerTablesTakeThePlaceOfTheConditionLists) {
    useAnalyzer();
    const kd::TriggerCondition dip{0, 1, 207.0}, swell{0, 0, 253.0};
    // The first given table becomes tr_signals (one entry) and the second becomes tr_signals_eff
    // (two entries). The header then stores them as samplingConditions and rmsConditions, with the
    // thresholds kept.
    agent::setGivenTriggerTables(agent::TriggerTables{{dip}, {dip, swell}});
    agent::start_measurement(0);
    ASSERT_EQ(agent::runState().RVTstatus, 1);
    EXPECT_EQ(agent::runState().tr_signals.size(), 1u);
    EXPECT_EQ(agent::runState().tr_signals_eff.size(), 2u);
    stopFromMenu();

    kd::ProjectHeader header;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(base() + ".hdr", header, error)) << error;
    ASSERT_EQ(header.samplingConditions.size(), 1u);
    EXPECT_EQ(header.samplingConditions[0].threshold, 207.0);
    ASSERT_EQ(header.rmsConditions.size(), 2u);
    EXPECT_EQ(header.rmsConditions[1].threshold, 253.0);
}

TEST_F(InProcessRecording, StartRecordsAndStopReturnsTheAnalyzerToText) {
    useAnalyzer();
    agent::start_measurement(0);
    ASSERT_EQ(agent::runState().RVTstatus, 1);
    EXPECT_TRUE(menuDimmed(menu::kStart));
    EXPECT_TRUE(menuDimmed(menu::kFileMenu));
    EXPECT_FALSE(menuDimmed(menu::kStop));
    // At least 60 half-wave records are needed before stopping, so the continuity and per-second
    // checks below have enough data.
    ASSERT_TRUE(eventually([&] { return halfWaveRecords() >= 60; }));
    stopFromMenu();

    EXPECT_EQ(agent::runState().RVTstatus, 0);
    EXPECT_EQ(agent::runState().id, 0u);
    EXPECT_FALSE(menuDimmed(menu::kStart));
    EXPECT_TRUE(menuDimmed(menu::kStop));
    EXPECT_EQ(analyzer->language(), 0);
    EXPECT_FALSE(analyzer->packedFormat());
    EXPECT_FALSE(analyzer->continuousOutput());
    // This is the whole exchange. Reset, identification and the switch to short language and
    // packed format come first. START, the output list and CONT ON follow. Then CONT OFF and STOP,
    // and a return to ASCII, SCPI and local. Other lines may come between these.
    const auto lines = analyzer->receivedLines();
    EXPECT_TRUE(
        inOrder(lines, {"*RST;*OPC?", ";*IDN?", "SENS:CURR:DET1 0;*OPC?", "SYST:LANG SHORT;*OPC?", "FRMT PACKED;*OPC?",
                        "FORM \"\"", "START", withoutLineFeed(kd::outputListCommand()), "CONT ON", "CONT OFF", "STOP",
                        "FRMT ASCII;*OPC?", "LANG SCPI;*OPC?", "CONT OFF;:GTL"}));
    // No popup may appear. The streamed message naming the first popup is built only when the
    // check fails.
    EXPECT_TRUE(host.calls().empty()) << host.calls()[0].title << ": " << host.calls()[0].text;

    kd::ProjectHeader header;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(base() + ".hdr", header, error)) << error;
    // A stopped project has runningStatus 0, a single part 0 and an empty .act file.
    EXPECT_EQ(header.runningStatus, 0);
    EXPECT_EQ(header.lastPartIndex, 0);
    EXPECT_EQ(kd::textOf(header.parameters.projectBaseName), "grid_0");
    EXPECT_EQ(fileSize(base() + ".act"), 0);

    // Every cycle once, in order; one interval record per second.
    const auto halfWaves = readRecords<kd::HalfWaveRecord>(base() + "_0.kdw");
    const auto frequencies = readRecords<kd::FrequencyRecord>(base() + "_0.kdf");
    ASSERT_GE(halfWaves.size(), 60u);
    EXPECT_EQ(frequencies.size(), halfWaves.size());
    // A countDistance of exactly 1 between neighbouring records means no cycle was lost or
    // repeated.
    for (size_t i = 1; i < halfWaves.size(); ++i)
        ASSERT_EQ(kd::countDistance(halfWaves[i - 1].header.count, halfWaves[i].header.count), 1.0f) << i;
    const auto intervals = readRecords<kd::IntervalRecord>(base() + "_0.kdr");
    ASSERT_GE(intervals.size(), 10u);
    // Turns a packed time word into seconds of the day. Example: 10:00:05 gives 10*3600 + 0*60 + 5
    // = 36005.
    auto secondOfDay = [](int32_t timeWord) {
        const kd::TimeFields t = kd::timeFields(timeWord);
        return t.hours * 3600 + t.minutes * 60 + t.seconds;
    };
    // The check starts at the third record, so the gap between the first two records is not
    // tested.
    for (size_t i = 2; i < intervals.size(); ++i)
        EXPECT_EQ(secondOfDay(intervals[i].header.time) - secondOfDay(intervals[i - 1].header.time), 1) << i;
    // The first value of the fourth interval record must be 230 within ±2.
    EXPECT_NEAR(intervals[3].values.v[0], 230.0f, 2.0f);
}

TEST_F(InProcessRecording, StartThatWouldOverwriteAProjectAsksFirst) {
    useAnalyzer();
    const std::string earlier = "an earlier project";
    folder.write("grid_0.hdr", earlier);
    // Answer 0 to the Confirm popup ends the start. The earlier header stays as it was,
    // logconf.cfg is not written and nothing is sent to the analyzer.
    host.answer(0);
    agent::start_measurement(0);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].kind, ui::PopupKind::Confirm);
    EXPECT_EQ(agent::runState().RVTstatus, 0);
    const auto kept = folder.read("grid_0.hdr");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), earlier);
    EXPECT_FALSE(fileio::FileExists(folder.file("logconf.cfg")));
    EXPECT_TRUE(analyzer->receivedLines().empty());

    // What the earlier recording left beyond the new one's files must not
    // be read as part of it.
    const std::vector<std::string> stale = {"grid_0_7.kdr", "grid_0_7.kdw", "grid_0_7.kdf",
                                            "grid_0_0.ev",  "grid_0_0.evn", "grid_0en.tmp"};
    // Files with the new project's name that the new recording does not make are planted first.
    // Answer 1 then confirms the overwrite, and after the run none of these files may remain.
    for (const auto& name : stale) folder.write(name, std::string(1196, 'x'));
    host.answer(1);
    agent::start_measurement(0);
    EXPECT_EQ(agent::runState().RVTstatus, 1);
    ASSERT_TRUE(eventually([&] { return halfWaveRecords() >= 5; }));
    stopFromMenu();
    kd::ProjectHeader header;
    std::string error;
    EXPECT_TRUE(kd::readProjectHeader(base() + ".hdr", header, error)) << error;
    for (const auto& name : stale) EXPECT_FALSE(fileio::FileExists(folder.file(name))) << name;
}

TEST_F(InProcessRecording, RunningProjectIsReplacedOnlyOnRequest) {
    useAnalyzer();
    // A header marked running sits at grid_0's path, so the start shows the "The system is
    // running" popup with two buttons. With the host's answer 2 nothing starts and nothing is
    // sent.
    kd::ProjectHeader running = kd::makeProjectHeader(agent::para, {}, {}, {}, {});
    running.runningStatus = 1;
    ASSERT_EQ(kd::createProjectHeader(base() + ".hdr", running), 0);
    host.answer(2);
    agent::start_measurement(0);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].title, "The system is running");
    EXPECT_EQ(host.calls()[0].buttons,
              (std::vector<std::string>{"Stop running and start a new measurement", "Cancel"}));
    EXPECT_EQ(agent::runState().RVTstatus, 0);
    EXPECT_TRUE(analyzer->receivedLines().empty());
}

TEST_F(InProcessRecording, MissingAnalyzerEndsTheStartWithItsMessage) {
    // Without useAnalyzer the start ends in an "Error" popup, and Start stays enabled.
    agent::start_measurement(0);
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls().back().title, "Error");
    EXPECT_EQ(host.calls().back().text, "Unable to init device ");
    EXPECT_EQ(agent::runState().RVTstatus, 0);
    EXPECT_FALSE(menuDimmed(menu::kStart));
}

TEST_F(InProcessRecording, LoggerStartStopsRunningProjectsAndSendsNothing) {
    useAnalyzer();
    const std::string drive = folder.file("mrl5");
    std::filesystem::create_directories(drive);
    fileio::registerDrive(drive);
    for (const char* name : {"a", "b"}) {
        kd::ProjectHeader h = kd::makeProjectHeader(agent::para, {}, {}, {}, {});
        h.runningStatus = 1;
        ASSERT_EQ(kd::createProjectHeader(drive + "/" + name + ".hdr", h), 0);
    }
    // interfaceType 2, with the project folder on a registered drive, makes this a logger start.
    // Each running header on the drive is set to stopped, the site header and logconf.cfg are
    // written there, and nothing goes to the analyzer.
    agent::para.interfaceType = 2;
    kd::setText(agent::para.projectFolder, drive + "/");
    ui::SetCtrlVal(agent::agentPanels().panelHandle, agent::monitor::kHeaderPath, drive + "/site.hdr");
    const double before = clk::Timer();
    host.answer(1);
    agent::start_measurement(0);
    // The drive is registered only for the duration of the start call.
    fileio::clearRegisteredDrives();

    // The logger start must take at least 5 s on the timer.
    EXPECT_GE(clk::Timer() - before, 5.0);
    for (const char* name : {"a", "b"}) {
        kd::ProjectHeader h;
        std::string error;
        ASSERT_TRUE(kd::readProjectHeader(drive + "/" + name + ".hdr", h, error));
        EXPECT_EQ(h.runningStatus, 0) << name;
    }
    std::vector<std::string> titles;
    for (const auto& c : host.calls()) titles.push_back(c.title);
    // Exactly two popups are expected, in this order.
    EXPECT_EQ(titles, (std::vector<std::string>{"Already running", "MRL5 is running"}));
    EXPECT_TRUE(fileio::FileExists(drive + "/site.hdr"));
    EXPECT_TRUE(fileio::FileExists(drive + "/logconf.cfg"));
    EXPECT_TRUE(analyzer->receivedLines().empty());
    EXPECT_EQ(agent::runState().RVTstatus, 0);
}

}  // namespace
}  // namespace e2etest
