// Opening a project: the header's state taken over, the panels' project
// texts, the record counts and overview, the description, the resolutions,
// projects on the logger's drive, and damaged or foreign headers.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/menus.h"
#include "platform/ui/panels.h"
#include "platform/ui/view.h"
#include "shared/byte_order.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "tests/viewer_app/viewer_fixture.h"
#include "viewer/open/load_project.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/state/project_takeover.h"

namespace viewertest {
namespace {

using namespace viewer;

// The overview callback only counts commits, so tests can see how often a load refreshes the
// overview.
struct OpenProjectTest : ViewerTest {
    int overviewFired = 0;
    OpenProjectTest() {
        start();
        ui::registerCallback("cbValGraph", [this](int, int, int event, void*, int, int) {
            overviewFired += event == ui::EVENT_COMMIT;
            return 0;
        });
    }
    // A header written by hand, with the given parameters and condition labels.
    std::string writeHeader(const std::string& name, const kd::MeasurementParameters& p,
                            std::vector<kd::ConditionText> labels = {}, std::vector<kd::TriggerCondition> sampling = {},
                            std::vector<kd::TriggerCondition> rms = {}) {
        const std::string path = tmp.file(name + ".hdr");
        // The labels and the two condition lists are passed on; the third list is left empty.
        EXPECT_EQ(kd::createProjectHeader(path, kd::makeProjectHeader(p, labels, {}, sampling, rms)), 0);
        return path;
    }
    // Reads the resolution list's values in list order, so tests can compare the whole list at
    // once.
    std::vector<double> resolutions() {
        int n = 0;
        ui::GetNumListItems(panels().analysisPanel, analysispanel::kResolution, n);
        std::vector<double> values(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            ui::GetValueFromIndex(panels().analysisPanel, analysispanel::kResolution, i,
                                  values[static_cast<size_t>(i)]);
        return values;
    }
    std::vector<ui::AxisLabel> overviewLabels() {
        return ui::snapshotPanel(panels().analysisPanel)->controls.at(analysispanel::kOverview).graph.x.labels;
    }
    bool visible(int panel, int control) {
        int v = 0;
        ui::GetCtrlAttribute(panel, control, ui::ATTR_VISIBLE, v);
        return v != 0;
    }
    // projectPath is set before the load, and the load must return 0, so a failing open shows up
    // here and not later.
    std::string open(const std::string& header, int mode = LoadAsk) {
        state().project.projectPath = header;
        EXPECT_EQ(loadKDProject(header, mode), 0);
        return header;
    }
};

TEST_F(OpenProjectTest, AGeneratedProjectOpensWithItsCountsOverviewAndDescription) {
    sim::GeneratorOptions o;
    o.fileSetLength = 9000;  // half an hour per part set
    const std::string header = open(generate(1.0, 10.0f, "normal", o));
    const ProjectState& p = state().project;
    // One hour at 10 s gives 360 records, split by the part set length into two parts of 180.
    EXPECT_EQ(p.recordsPerFile, (std::vector<int32_t>{180, 180}));
    EXPECT_EQ(p.storageInterval, 10.0f);
    EXPECT_EQ(p.projectSource, 0);
    EXPECT_EQ(p.viewedInPlace, 1);
    EXPECT_TRUE(p.activityFile.isOpen());
    EXPECT_EQ(text(panels().mainPanel, mainpanel::kTitle), "gen");
    EXPECT_EQ(text(panels().mainPanel, mainpanel::kPlace), "Generated");
    EXPECT_EQ(textBox(panels().mainPanel, mainpanel::kDescription)[0], "Generated project");

    // Overview from record 0 to 359 (00:00:09 to 00:59:59), labelled at whole
    // ten minutes between the records around them, the first with its date.
    int mode = 0;
    double min = 0, max = 0;
    ui::GetAxisScalingMode(panels().analysisPanel, analysispanel::kOverview, ui::VAL_XAXIS, mode, min, max);
    EXPECT_EQ(mode, ui::VAL_MANUAL);
    // 359 is the last index of the 180 + 180 records, counting from 0.
    EXPECT_EQ(max, 359);
    const auto labels = overviewLabels();
    ASSERT_EQ(labels.size(), 5u);
    // Record k lies at 00:00:09 + 10k s, so record 59 is at 00:09:59 and record 60 at 00:10:09.
    // 00:10:00 falls 1 s of 10 past record 59, at 59.1. Likewise 00:20:00 falls at 119.1.
    EXPECT_DOUBLE_EQ(labels[0].value, 59.1);
    EXPECT_EQ(labels[0].text, "04-03-2024 00:10:00");
    EXPECT_DOUBLE_EQ(labels[1].value, 119.1);
    EXPECT_EQ(labels[1].text, "00:20:00");

    const auto description = textBox(panels().descriptionPanel, descriptionpanel::kText);
    ASSERT_GT(description.size(), 40u);
    EXPECT_EQ(description[0], "You have loaded the project named gen.");
    EXPECT_EQ(description.back(), "");  // no conditions: only the line between the two tables
    EXPECT_FALSE(visible(panels().descriptionPanel, descriptionpanel::kConditions));
    // The description and the end of the load each fire the overview's callback.
    EXPECT_EQ(overviewFired, 2);
    EXPECT_EQ(ui::popupStack().back(), panels().analysisPanel);
    // A 10 s interval keeps the 10 s entry and every coarser one, and the first entry is selected.
    EXPECT_EQ(resolutions(), (std::vector<double>{10, 60, 600, 900, 3600}));
    int index = -1;
    ui::GetCtrlIndex(panels().analysisPanel, analysispanel::kResolution, index);
    EXPECT_EQ(index, 0);
}

TEST_F(OpenProjectTest, ResolutionsFollowEachProjectsStorageInterval) {
    kd::MeasurementParameters p;
    p.storageInterval = 60;
    open(writeHeader("coarse", p));
    // A 60 s project loses the 10 s entry.
    EXPECT_EQ(resolutions(), (std::vector<double>{60, 600, 900, 3600}));
    // A 0.2-s project keeps the 0.2-s resolution that the coarse one had removed.
    p.storageInterval = 0.2f;
    open(writeHeader("fine", p));
    // The list is rebuilt for each project, so the fine project gets all eight entries back,
    // starting at 0.2.
    EXPECT_EQ(resolutions().front(), 0.2);
    EXPECT_EQ(resolutions().size(), 8u);
}

// A header without a storage interval was recorded at every cycle: the state
// holds 0.2 s from the start, which every analysis and the description take.
TEST_F(OpenProjectTest, AHeaderWithoutAStorageIntervalIsTakenOverAtEveryCycle) {
    kd::MeasurementParameters p;
    p.storageInterval = 0;
    open(writeHeader("cycles", p));
    // An interval of 0 is stored as 0.2 s and gives the same eight resolutions as an explicit 0.2
    // s.
    EXPECT_EQ(state().project.storageInterval, 0.2f);
    EXPECT_EQ(resolutions().front(), 0.2);
    EXPECT_EQ(resolutions().size(), 8u);
}

TEST_F(OpenProjectTest, ConditionTextsAndTablesReachTheDescriptionPanel) {
    kd::MeasurementParameters p;
    p.samplingInputMask = 0xF;
    // Two conditions with their labels: one recorded for sampling values, one for r.m.s. values.
    const kd::TriggerCondition over{0, 0, 253.0};
    const kd::TriggerCondition under{8, 1, 49.5};
    const std::string with = writeHeader("with", p, {"Utrms1>253", "f<49.5"}, {over}, {under});
    const std::string without = writeHeader("without", p);

    open(with);
    EXPECT_TRUE(visible(panels().descriptionPanel, descriptionpanel::kConditions));
    std::string label;
    ui::GetLabelFromIndex(panels().descriptionPanel, descriptionpanel::kConditions, 1, label);
    EXPECT_EQ(label, "f<49.5");
    auto lines = textBox(panels().descriptionPanel, descriptionpanel::kText);
    const std::vector<std::string> tail(lines.end() - 5, lines.end());
    // Each table lists its conditions with the threshold in six decimals and a unit, and a blank
    // line separates the two tables.
    EXPECT_EQ(tail, (std::vector<std::string>{"Conditions for recording of sampling values:", "Utrms1>253.000000 V", "",
                                              "Conditions for recording of r.m.s. values:", "f<49.500000 Hz"}));

    open(without);
    // Opening a project without conditions hides the list again, so the earlier project's
    // conditions are not left visible.
    EXPECT_FALSE(visible(panels().descriptionPanel, descriptionpanel::kConditions));

    // Language 1 makes the same two tables carry German headings.
    state().languageState.language = 1;
    open(with);
    lines = textBox(panels().descriptionPanel, descriptionpanel::kText);
    EXPECT_EQ(lines[lines.size() - 5], "Bedingungen  f\xFCr die Aufzeichnung der Abtastwerte:");
    EXPECT_EQ(lines[lines.size() - 2], "Bedingungen  f\xFCr die Aufzeichnung der Effektivwerte:");
}

TEST_F(OpenProjectTest, ALoggerProjectIsViewedInPlaceOrHandedToTheCopy) {
    sim::GeneratorOptions o;
    o.logger = true;
    o.running = true;
    const std::string header = generate(0.1, 1.0f, "normal", o);

    // Asked: view in place.
    host.answer(2);
    open(header);
    ASSERT_TRUE(host.lastCall().has_value());
    EXPECT_EQ(host.lastCall()->title, "Analysis of data at the hard-disk drive of MRL5");
    EXPECT_EQ(host.lastCall()->buttons,
              (std::vector<std::string>{"Copy measured data", "View data or create a sub-project"}));
    EXPECT_EQ(state().project.viewedInPlace, 1);
    // A logger project is marked as source 2, where the generated project in the first test is
    // source 0.
    EXPECT_EQ(state().project.projectSource, 2);
    EXPECT_TRUE(state().project.activityFile.isOpen());
    EXPECT_EQ(dimmedItem(mainmenu::kOnlineView), 0);  // running: the online view is offered
    EXPECT_EQ(dimmedItem(mainmenu::kCopyToDisk), 0);
    const auto counted = state().project.recordsPerFile;

    // Asked: copy. The copy takes over; the state stays that of the project shown.
    host.answer(1);
    state().project.projectPath = header;
    // Answer 1 hands the project to the copy, and the load returns kLoadCopied. Online view and
    // copy are dimmed, and recordsPerFile keeps the counts of the project viewed before.
    EXPECT_EQ(loadKDProject(header, LoadAsk), kLoadCopied);
    EXPECT_EQ(dimmedItem(mainmenu::kOnlineView), 1);
    EXPECT_EQ(dimmedItem(mainmenu::kCopyToDisk), 1);
    EXPECT_EQ(state().project.recordsPerFile, counted);

    // In place without a question; a stopped project offers no online view.
    ASSERT_EQ(kd::updateHeaderCounter(header, kd::HeaderCounter::RunningStatus, 0), 0);
    host.clear();
    // LoadInPlace opens without the question, and the stopped project dims the online view while
    // copy stays offered.
    open(header, LoadInPlace);
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(dimmedItem(mainmenu::kOnlineView), 1);
    EXPECT_EQ(dimmedItem(mainmenu::kCopyToDisk), 0);
    // Mode 0 copies without asking: the copy's folder question is the only popup.
    EXPECT_EQ(loadKDProject(header, LoadCopy), kLoadCopied);
    ASSERT_EQ(host.calls().size(), 1u);
    EXPECT_EQ(host.calls()[0].kind, ui::PopupKind::DirSelect);
}

TEST(LoggerPrefix, DroppedOnlyFromNamesInTheLoggersFolder) {
    const std::pair<const char*, const char*> cases[] = {{"/home/operator/meas01", "meas01"},
                                                         {"meas01", "meas01"},
                                                         {"/data/operator/x", "x"},
                                                         {"/operator/", "/operator/"}};
    // A name after a folder path loses the path, a bare name is kept, and "/operator/" with
    // nothing after it stays whole.
    for (const auto& [name, kept] : cases) {
        kd::MeasurementParameters p;
        kd::setText(p.projectBaseName, name);
        dropLoggerPrefix(p);
        EXPECT_EQ(kd::textOf(p.projectBaseName), kept) << name;
    }
}

// Each damaged copy of a valid header must fail with an "Error" popup. The counts and main
// description of the project opened first must stay as they were.
TEST_F(OpenProjectTest, ADamagedHeaderIsRefusedAndTheOpenProjectStays) {
    const std::string good = open(generate(0.1, 1.0f));
    const std::vector<int32_t> counted = state().project.recordsPerFile;
    const auto shown = textBox(panels().mainPanel, mainpanel::kDescription);

    std::vector<unsigned char> bytes = tmp.read("gen_0.hdr");
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> bigCount = bytes;
    // The word at offset 4 is raised to the int32 maximum.
    kd::putI32(bigCount.data() + 4, 0x7FFFFFFF);  // lastPartIndex
    std::vector<unsigned char> badTexts = bytes;
    kd::putI32(badTexts.data() + kd::kHeaderTextsOffset, 1000);  // more condition texts than bytes
    // Storage intervals no recording can have (the dips analysis met them unchecked).
    auto withInterval = [&](float interval) {
        std::vector<unsigned char> b = bytes;
        kd::putF32(b.data() + kd::kHeaderParametersOffset + 1248, interval);
        return b;
    };
    // Cuts at 100 and 2000 bytes and an empty file cover headers that end early at different
    // points.
    const Case cases[] = {{"short", {bytes.begin(), bytes.begin() + 100}},
                          {"parameters cut", {bytes.begin(), bytes.begin() + 2000}},
                          {"texts", badTexts},
                          {"parts", bigCount},
                          {"interval 1e30", withInterval(1e30f)},
                          {"interval infinite", withInterval(std::numeric_limits<float>::infinity())},
                          {"interval NaN", withInterval(std::nanf(""))},
                          {"interval -1", withInterval(-1.0f)},
                          {"empty", {}}};
    for (const Case& c : cases) {
        tmp.write(std::string("bad_") + c.name + ".hdr", c.bytes);
        host.clear();
        EXPECT_EQ(loadKDProject(tmp.file(std::string("bad_") + c.name + ".hdr"), LoadAsk), kLoadFailed) << c.name;
        ASSERT_TRUE(host.lastCall().has_value()) << c.name;
        EXPECT_EQ(host.lastCall()->title, "Error");
        EXPECT_EQ(state().project.recordsPerFile, counted) << c.name;
        EXPECT_EQ(textBox(panels().mainPanel, mainpanel::kDescription), shown) << c.name;
    }
    host.clear();
    // A missing header gets exactly one popup, and the activity file of the project opened before
    // stays open.
    EXPECT_EQ(loadKDProject(tmp.file("missing.hdr"), LoadAsk), kLoadFailed);
    EXPECT_EQ(host.calls().size(), 1u);
    EXPECT_TRUE(state().project.activityFile.isOpen());
    (void)good;
}

// A device, a FIFO or a folder under one of a project's file names: the open
// refuses the project with that file's name instead of reading it for ever.
TEST_F(OpenProjectTest, AProjectWithAFileThatIsNoPlainFileIsRefusedWithItsName) {
    sim::GeneratorOptions other;
    other.name = "other";
    // This project's files are replaced one at a time, while the project named "other" is the one
    // opened and counted.
    const std::string header = generate(0.1, 1.0f);
    const std::string base = fileio::headerBaseName(header);
    const std::string good = open(generate(0.1, 1.0f, "normal", other));
    const std::vector<int32_t> counted = state().project.recordsPerFile;
    struct Case {
        const char* file;
        bool fifo;  // else a link to /dev/zero
    };
    // The cases cover the part files, harm.tmp, the counter, the activity file and the header
    // itself. Each one is made a FIFO or a link to /dev/zero.
    const Case cases[] = {{"_0.kdf", false},  {"_0.kdw", true},       {"_0.kdr", false}, {"_0.ev", true},
                          {"harm.tmp", true}, {"counter.bin", false}, {".act", true},    {".hdr", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = base + c.file;
        const std::string kept = path + ".kept";
        // An existing file is moved aside and put back after its case, so each case starts from
        // the intact project.
        const bool existed = fileio::FileExists(path);
        if (existed) {
            ASSERT_EQ(fileio::RenameFile(path, kept), 0);
        }
        ASSERT_EQ(c.fifo ? ::mkfifo(path.c_str(), 0600) : ::symlink("/dev/zero", path.c_str()), 0);
        host.clear();
        EXPECT_EQ(loadKDProject(header, LoadAsk), kLoadFailed);
        ASSERT_TRUE(host.lastCall().has_value());
        EXPECT_EQ(host.lastCall()->title, "Error");
        // The error text names the exact path that was replaced and says "not a plain file".
        EXPECT_NE(host.lastCall()->text.find(path), std::string::npos) << host.lastCall()->text;
        EXPECT_NE(host.lastCall()->text.find("not a plain file"), std::string::npos) << host.lastCall()->text;
        // A refused load keeps the counts of the project opened before.
        EXPECT_EQ(state().project.recordsPerFile, counted);
        ASSERT_EQ(fileio::DeleteFile(path), 0);
        if (existed) {
            ASSERT_EQ(fileio::RenameFile(kept, path), 0);
        }
    }
    // A project whose name only starts alike keeps its own files.
    ASSERT_EQ(::mkfifo((base + "1_0.kdf").c_str(), 0600), 0);
    // The FIFO stays in place, and the load still succeeds, so the check applies only to this
    // project's own file names.
    EXPECT_EQ(loadKDProject(header, LoadAsk), 0);
    EXPECT_NE(header, good);
}

// The open command with the viewer's own overview callback, as a user meets it.
struct OpenCommandTest : ViewerTest {
    OpenCommandTest() { start(); }
    std::string writeHeader(const std::string& name, const kd::MeasurementParameters& p) {
        const std::string path = tmp.file(name + ".hdr");
        EXPECT_EQ(kd::createProjectHeader(path, kd::makeProjectHeader(p, {}, {}, {}, {})), 0);
        return path;
    }
    // Counts popups with the given title, so tests can require exactly one "Error".
    int popupsTitled(const std::string& title) {
        int n = 0;
        for (const ui::PopupCall& c : host.calls()) n += c.title == title;
        return n;
    }
    // Counts rectangle plots on the overview, which is how the tests see the window bar.
    int windowBars() {
        const ui::Graph g = ui::snapshotPanel(panels().analysisPanel)->controls.at(analysispanel::kOverview).graph;
        int n = 0;
        for (const ui::Plot& plot : g.plots) n += plot.kind == ui::PlotKind::Rectangle;
        return n;
    }
    // What the user sees of the open project and its analysis window.
    struct Shown {
        std::string shownPath, projectPath, selectedPath, directoryPath;
        std::vector<std::string> readout;
        int32_t rangeSeconds = 0;
        std::vector<int32_t> recordsPerFile;
        bool operator==(const Shown&) const = default;
    };
    // Collects the shown project path, the state's paths, the analysis readout fields, the range
    // and the counts, so a single comparison covers what the user sees.
    Shown shown() {
        Shown v{text(panels().mainPanel, mainpanel::kProjectPath),
                state().project.projectPath,
                state().project.selectedPath,
                state().languageState.directoryPath,
                {},
                state().analysis.rangeSeconds,
                state().project.recordsPerFile};
        for (int c : {analysispanel::kFirstDate, analysispanel::kFirstTime, analysispanel::kLastDate,
                      analysispanel::kLastTime, analysispanel::kDuration})
            v.readout.push_back(text(panels().analysisPanel, c));
        return v;
    }
};

TEST_F(OpenCommandTest, AHeaderRefusedByTheOpenCommandLeavesTheProjectShownBefore) {
    const std::string good = generate(0.5, 1.0f);
    host.answerPath(good);
    loadProject();
    const Shown before = shown();
    ASSERT_EQ(before.shownPath, good);
    // The 0.5-hour project at 1 s shows a duration of 00:29:58.
    ASSERT_EQ(before.readout.back(), "00:29:58");

    // 100 bytes of a header, chosen directly from another folder and as the child of a parent.
    std::vector<unsigned char> cut = tmp.read("gen_0.hdr");
    cut.resize(100);
    ASSERT_EQ(fileio::MakeDir(tmp.file("other")), 0);
    tmp.write("other/broken.hdr", cut);
    tmp.write("site_0.hdr", cut);
    tmp.write("site_0_0.kdr", tmp.read("gen_0_0.kdr"));
    kd::MeasurementParameters p;
    writeHeader("site", p);
    // Four zero bytes make a counter of 0, so the chooser offers only site_0, whose header is the
    // cut one.
    tmp.write("sitecounter.bin", std::vector<unsigned char>(4, 0));
    const struct {
        const char* way;
        std::string path;
        bool chooser;
    } ways[] = {{"dialog", tmp.file("other/broken.hdr"), false}, {"child", tmp.file("site.hdr"), true}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        host.clear();
        host.answerPath(w.path);
        // For the parent, the chooser's Choose button is committed without picking a row.
        if (w.chooser) host.answerCommit(chooserpanel::kChoose);
        loadProject();
        EXPECT_EQ(popupsTitled("Error"), 1);
        EXPECT_TRUE(shown() == before);
        // The window bar of the good project is still drawn after the refused open.
        EXPECT_EQ(windowBars(), 1);

        // The refresh reloads the project shown, without a word.
        host.clear();
        // The refresh reloads the project still shown, and raises no popup.
        ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kRefresh, panels().mainPanel);
        EXPECT_TRUE(host.calls().empty());
        EXPECT_TRUE(shown() == before);
    }
    // A header damaged after it was opened is refused once by the refresh, not twice.
    tmp.write("gen_0.hdr", cut);
    host.clear();
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kRefresh, panels().mainPanel);
    EXPECT_EQ(popupsTitled("Error"), 1);
    EXPECT_TRUE(shown() == before);
}

TEST_F(OpenCommandTest, AProjectWithoutRecordsOpensEmptySaysSoAndShowsItsFirstRecordsOnRefresh) {
    host.answerPath(generate(0.1, 1.0f));
    loadProject();
    ASSERT_EQ(windowBars(), 1);

    // A recording killed (or still running) before its first interval: a header and no part file.
    kd::MeasurementParameters p;
    p.storageInterval = 1;
    const std::string fresh = writeHeader("fresh", p);
    host.clear();
    host.answerPath(fresh);
    loadProject();
    // The first call answers the file dialog; the second is the notice that the project is empty.
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[1].title, "No measured data");
    EXPECT_EQ(host.calls()[1].text, "The project holds no measured data");
    const Shown empty = shown();
    EXPECT_EQ(empty.shownPath, fresh);
    EXPECT_EQ(empty.projectPath, fresh);
    // One part with no records, with the readout fields and range cleared as well.
    EXPECT_EQ(empty.recordsPerFile, (std::vector<int32_t>{0}));
    EXPECT_EQ(empty.readout, (std::vector<std::string>(5, "")));
    EXPECT_EQ(empty.rangeSeconds, 0);
    EXPECT_EQ(windowBars(), 0) << "the window bar of the project shown before";

    // Giving the fresh project a part file of 360 records lets the refresh show them without any
    // popup.
    tmp.write("fresh_0.kdr", tmp.read("gen_0_0.kdr"));
    host.clear();
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kRefresh, panels().mainPanel);
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(state().project.recordsPerFile, (std::vector<int32_t>{360}));
    EXPECT_EQ(windowBars(), 1);
    EXPECT_EQ(text(panels().analysisPanel, analysispanel::kDuration), "00:05:58");
}

TEST_F(OpenProjectTest, PartFilesStillBeingWrittenCountTheirWholeRecords) {
    const std::string header = generate(0.1, 1.0f);  // 360 records in part 0
    const std::string part = tmp.file("gen_0_0.kdr");
    std::vector<unsigned char> bytes = tmp.read("gen_0_0.kdr");
    bytes.resize(bytes.size() - 500);
    tmp.write("gen_0_0.kdr", bytes);
    open(header);
    // Cutting 500 bytes leaves a partial last record, which is not counted, so 360 becomes 359.
    EXPECT_EQ(state().project.recordsPerFile, (std::vector<int32_t>{359}));
    // An empty first part: no overview labels and no overview callback at the end.
    tmp.write("gen_0_0.kdr", std::vector<unsigned char>{});
    overviewFired = 0;
    open(header);
    EXPECT_TRUE(overviewLabels().empty());
    EXPECT_EQ(overviewFired, 0);
    (void)part;
}

TEST_F(OpenProjectTest, TheRefreshFallsBackToTheOpenProject) {
    const std::string header = generate(0.1, 1.0f);
    // The path field names a file that does not exist, so the refresh loads the state's
    // projectPath and counts its 360 records.
    ui::SetCtrlVal(panels().mainPanel, mainpanel::kProjectPath, tmp.file("gone.hdr"));
    state().project.projectPath = header;
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kRefresh, panels().mainPanel);
    EXPECT_EQ(state().project.recordsPerFile, (std::vector<int32_t>{360}));
    // The wait cursor is off again once the refresh has finished.
    EXPECT_EQ(ui::GetWaitCursor(), 0);
}

// Copy to disk on a logger project copies it without a question.
TEST_F(OpenProjectTest, CopyToDiskHandsTheShownLoggerProjectToTheCopyTwice) {
    sim::GeneratorOptions o;
    o.logger = true;
    const std::string header = generate(0.1, 1.0f, "normal", o);
    state().project.projectPath = header;
    ui::SetCtrlVal(panels().mainPanel, mainpanel::kProjectPath, header);
    host.clear();
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kCopyToDisk, panels().mainPanel);
    // Without asking, and after the copy once more with projectPath: only
    // the copy's folder question, once per copy.
    ASSERT_EQ(host.calls().size(), 2u);
    for (const ui::PopupCall& c : host.calls()) EXPECT_EQ(c.kind, ui::PopupKind::DirSelect);
    // After the copies, selectedPath names the logger header, the copy item is dimmed, and no
    // record counts remain.
    EXPECT_EQ(state().project.selectedPath, header);
    EXPECT_EQ(dimmedItem(mainmenu::kCopyToDisk), 1);
    EXPECT_TRUE(state().project.recordsPerFile.empty());
}

TEST_F(OpenProjectTest, TheResultViewCommandShowsOrActivatesTheViewOfTheKind) {
    panels().harmonicsPanel = ui::LoadPanel(0, kViewerResourceFile, kHarmonicsPanelId);
    ui::SetCtrlVal(panels().analysisPanel, analysispanel::kAnalysisKind, static_cast<int>(AnalysisHarmonics));
    // With the harmonics kind chosen on the analysis panel, the command makes the loaded harmonics
    // panel visible.
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kResultView, panels().mainPanel);
    int visible = 0;
    ui::GetPanelAttribute(panels().harmonicsPanel, ui::ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
    ui::SetActivePanel(panels().mainPanel);
    // Run again while the view is already visible, the command makes it the active panel.
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kResultView, panels().mainPanel);
    EXPECT_EQ(ui::GetActivePanel(), panels().harmonicsPanel);
    // The unbalance view has not been loaded: nothing happens.
    ui::SetCtrlVal(panels().analysisPanel, analysispanel::kAnalysisKind, static_cast<int>(AnalysisUnbalance));
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kResultView, panels().mainPanel);
    EXPECT_EQ(ui::GetActivePanel(), panels().harmonicsPanel);

    // After a dips analysis the results table is the dips panel.
    panels().dipsPanel = ui::LoadPanel(0, kViewerResourceFile, kDipsPanelId);
    // The results table follows the analysis state's kind, not the control on the analysis panel.
    state().analysis.analysisKind = AnalysisDips;
    ui::CallMenuCallback(panels().mainMenuBar, mainmenu::kResultsTable, panels().mainPanel);
    EXPECT_EQ(ui::popupStack().back(), panels().dipsPanel);
}

}  // namespace
}  // namespace viewertest
