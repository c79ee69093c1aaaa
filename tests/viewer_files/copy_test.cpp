// Copying a logger project to a folder on the PC, and deleting a project.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fileio/file_lock.h"
#include "platform/fileio/fileio.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/event_pacer.h"
#include "platform/ui/lists.h"
#include "platform/ui/progress.h"
#include "shared/fixed_text.h"
#include "shared/project_files.h"
#include "tests/support/small_disk.h"
#include "tests/viewer_files/files_fixture.h"
#include "viewer/copy/copy_files.h"
#include "viewer/copy/copy_plan.h"
#include "viewer/copy/delete_project.h"
#include "viewer/open/load_project.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/panels/ui_progress.h"

namespace filestest {
namespace {

using namespace viewer;

TEST(CopyPlan, TheLastTwoPartSetsStayBehindOnlyAboveTwentyParts) {
    const struct {
        int lastPartIndex, partSets;
    } cases[] = {{-1, 0}, {0, 1}, {18, 19}, {19, 20}, {20, 19}, {21, 20}, {40, 39}};
    for (const auto& c : cases) EXPECT_EQ(copiedPartSets(c.lastPartIndex), c.partSets) << c.lastPartIndex;

    const std::vector<CopyKind> plan = copyPlan(FilesTest::header(2, "x", 20, 4, 7));
    ASSERT_EQ(plan.size(), 6u);
    const struct {
        std::string_view ext;
        int item, count;
    } kinds[] = {{".kdr", 0, 19}, {".kdw", 1, 19}, {".ev", 2, 5}, {".evn", 3, 8}, {".evf", 4, 21}, {".kdf", -1, 21}};
    for (size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].ext, kinds[i].ext);
        EXPECT_EQ(plan[i].item, kinds[i].item) << kinds[i].ext;
        EXPECT_EQ(plan[i].count, kinds[i].count) << kinds[i].ext;
    }
}

struct CopyTest : FilesTest {
    std::string logger, pc;
    std::string source;  // the logger project's header

    CopyTest() {
        logger = tmp.file("mrl5");
        pc = tmp.file("pc");
        fileio::MakeDir(pc);
        start();
    }

    // A logger project "meas01" with every file holding its own name.
    void loggerProject(int lastPart, int lastRms = 2, int lastWaveform = 1,
                       const std::string& baseName = "/home/operator/meas01") {
        source = writeHeader(logger, "meas01", header(2, baseName, lastPart, lastRms, lastWaveform));
        const std::string base = logger + "/meas01";
        for (int i = 0; i <= lastPart + 1; ++i)  // one signalling file above the counter
            for (std::string_view ext :
                 {kd::kIntervalExt, kd::kHalfWaveExt, kd::kFrequencyExt, kd::kSignallingEventExt})
                if (i <= lastPart || ext == kd::kSignallingEventExt) writeFile(kd::numberedFile(base, i, ext), "src");
        for (int i = 0; i <= lastRms; ++i) writeFile(kd::numberedFile(base, i, kd::kRmsEventExt), "src");
        for (int i = 0; i <= lastWaveform; ++i) writeFile(kd::numberedFile(base, i, kd::kWaveformEventExt), "src");
        writeFile(base + ".act", "src");
    }

    // The copy branch with the folder and the contents panel answered.
    int copyTo(const std::string& folder, std::vector<int> unchecked = {}) {
        host.answerPath(folder);
        commitOn(kCopyContentsPanelId, copycontentspanel::kOk, [unchecked](int panel) {
            for (int item : unchecked) ui::CheckListItem(panel, copycontentspanel::kKinds, item, 0);
        });
        return loadKDProject(source, LoadCopy);
    }

    // Numbers 0..n-1 of a kind present in the copy.
    std::vector<int> copied(std::string_view ext, int upTo = 30) {
        std::vector<int> numbers;
        for (int i = 0; i < upTo; ++i)
            if (fileio::FileExists(kd::numberedFile(pc + "/meas01", i, ext))) numbers.push_back(i);
        return numbers;
    }

    static std::vector<int> upTo(int n) {
        std::vector<int> v;
        for (int i = 0; i < n; ++i) v.push_back(i);
        return v;
    }
};

TEST_F(CopyTest, TheCopyDropsTheLoggerPrefixMarksItselfAndCopiesByTheCounters) {
    const struct {
        int lastPart;
        int partSets;  // ".kdr" and ".kdw" copied
    } cases[] = {{19, 20}, {20, 19}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastPart);
        fileio::MakeDir(pc);
        loggerProject(c.lastPart);
        const double before = clk::Timer();
        EXPECT_EQ(copyTo(pc), kLoadCopied);

        const std::string target = pc + "/meas01.hdr";
        EXPECT_EQ(state().project.projectPath, target);
        kd::ProjectHeader copy, src;
        std::string error;
        ASSERT_TRUE(kd::readProjectHeader(target, copy, error)) << error;
        ASSERT_TRUE(kd::readProjectHeader(source, src, error)) << error;
        EXPECT_EQ(copy.parameters.interfaceType, 3);
        EXPECT_EQ(kd::textOf(copy.parameters.projectBaseName), "meas01");
        EXPECT_EQ(copy.lastPartIndex, c.lastPart);
        EXPECT_EQ(copy.conditionTexts, src.conditionTexts);
        // The shortened name goes back into the source, which stays a logger project.
        EXPECT_EQ(src.parameters.interfaceType, 2);
        EXPECT_EQ(kd::textOf(src.parameters.projectBaseName), "meas01");

        EXPECT_EQ(copied(kd::kIntervalExt), upTo(c.partSets));
        EXPECT_EQ(copied(kd::kHalfWaveExt), upTo(c.partSets));
        EXPECT_EQ(copied(kd::kFrequencyExt), upTo(c.lastPart + 1));
        EXPECT_EQ(copied(kd::kSignallingEventExt), upTo(c.lastPart + 1));  // not the one above the counter
        EXPECT_EQ(copied(kd::kRmsEventExt), upTo(3));
        EXPECT_EQ(copied(kd::kWaveformEventExt), upTo(2));
        EXPECT_FALSE(fileio::FileExists(pc + "/meas01.act"));
        EXPECT_TRUE(fileio::ListFiles(pc, "*.part").empty());
        // 1.5 s after each copied file, on the virtual clock.
        const int files = 2 * c.partSets + 2 * (c.lastPart + 1) + 3 + 2;
        EXPECT_DOUBLE_EQ(clk::Timer() - before, 1.5 * files);
        // Six progress dialogs, all discarded.
        int created = 0, discarded = 0;
        for (const ui::ProgressEvent& e : host.progressEvents()) {
            created += e.kind == ui::ProgressEvent::Create;
            discarded += e.kind == ui::ProgressEvent::Discard;
        }
        EXPECT_EQ(created, 6);
        EXPECT_EQ(discarded, 6);

        host.clear();
        removeAll(pc);
        removeAll(logger);
    }
}

// A header that claims far more part sets than the drive holds: the copy
// takes the files there are and looks no further (it looked for every number
// the header claimed, a million of them, for more than five minutes).
TEST_F(CopyTest, AHeaderClaimingMorePartsThanTheDriveHoldsCopiesThoseThere) {
    loggerProject(2);
    ASSERT_EQ(kd::updateHeaderCounter(source, kd::HeaderCounter::LastPartIndex, (1 << 20) - 1), 0);
    EXPECT_EQ(copyTo(pc), kLoadCopied);
    EXPECT_EQ(copied(kd::kIntervalExt), upTo(3));
    EXPECT_EQ(copied(kd::kFrequencyExt), upTo(3));
    EXPECT_EQ(copied(kd::kSignallingEventExt), upTo(4));
    // The dialogs are asked through every pause; their percentage steps once per file on the drive.
    size_t steps = 0;
    int shown = -1;
    for (const ui::ProgressEvent& e : host.progressEvents()) {
        if (e.kind == ui::ProgressEvent::Create) shown = -1;
        if (e.kind != ui::ProgressEvent::Update || e.percent == shown) continue;
        shown = e.percent;
        ++steps;
    }
    EXPECT_LT(steps, 100u) << "one step per file on the drive";
}

// A logger project with a FIFO among its files is refused, named, before
// anything is copied.
TEST_F(CopyTest, AProjectWithAFileThatIsNoPlainFileIsNotCopied) {
    loggerProject(2);
    const std::string fifo = kd::numberedFile(logger + "/meas01", 1, kd::kHalfWaveExt);
    ASSERT_EQ(fileio::DeleteFile(fifo), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(loadKDProject(source, LoadCopy), kLoadFailed);
    ASSERT_TRUE(host.lastCall().has_value());
    EXPECT_NE(host.lastCall()->text.find(fifo + " is not a plain file"), std::string::npos) << host.lastCall()->text;
    EXPECT_FALSE(fileio::FileExists(pc + "/meas01.hdr"));
}

TEST_F(CopyTest, UncheckedKindsStayBehindButTheFrequencyFilesAlwaysCome) {
    loggerProject(3);
    EXPECT_EQ(copyTo(pc, {0, 1, 2, 3, 4}), kLoadCopied);
    EXPECT_TRUE(fileio::FileExists(pc + "/meas01.hdr"));
    EXPECT_EQ(copied(kd::kFrequencyExt), upTo(4));
    for (std::string_view ext :
         {kd::kIntervalExt, kd::kHalfWaveExt, kd::kRmsEventExt, kd::kWaveformEventExt, kd::kSignallingEventExt})
        EXPECT_TRUE(copied(ext).empty()) << ext;
}

TEST_F(CopyTest, AnExistingTargetIsReplacedAddedToOrLeftAsTheUserChooses) {
    struct Case {
        const char* name;
        int button;  // of "Create a new project", "Add files to project", "Cancel"
        bool copies;
        const char* kdr0;  // parts 0 to 9 of the earlier copy hold "old"
        const char* kdr9;  // which the source (parts 0 to 3) lacks
        const char* kdf0;
        const char* kdf9;
    } cases[] = {
        {"new project", 1, true, "src", "<missing>", "src", "old"},
        {"add files", 2, true, "old", "old", "old", "old"},
        {"cancel", 3, false, "old", "old", "old", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loggerProject(3);
        writeHeader(pc, "meas01", header(3, "meas01", 9));
        for (int i = 0; i <= 9; ++i)
            for (std::string_view ext : {kd::kIntervalExt, kd::kFrequencyExt})
                writeFile(kd::numberedFile(pc + "/meas01", i, ext), "old");
        host.answerPath(pc);
        host.answer(c.button);
        if (c.copies) commitOn(kCopyContentsPanelId, copycontentspanel::kOk);
        state().project.projectPath = "shown.hdr";
        EXPECT_EQ(loadKDProject(source, LoadCopy), kLoadCopied);

        ASSERT_TRUE(
            popupShown("The target project is already exists", "Would you like add files or create a new project"));
        EXPECT_EQ(state().project.projectPath, c.copies ? pc + "/meas01.hdr" : "shown.hdr");
        EXPECT_EQ(readFile(pc + "/meas01_0.kdr"), c.kdr0);
        EXPECT_EQ(readFile(pc + "/meas01_9.kdr"), c.kdr9);
        EXPECT_EQ(readFile(pc + "/meas01_0.kdf"), c.kdf0);
        EXPECT_EQ(readFile(pc + "/meas01_9.kdf"), c.kdf9);
        kd::ProjectHeader copy;
        std::string error;
        ASSERT_TRUE(kd::readProjectHeader(pc + "/meas01.hdr", copy, error));
        // Added to or created anew, the copy's header is the source's current one.
        EXPECT_EQ(copy.lastPartIndex, c.copies ? 3 : 9);
        host.clear();
        removeAll(pc);
        removeAll(logger);
        fileio::MakeDir(pc);
    }
}

TEST_F(CopyTest, RefusalsBeforeAnythingIsCopied) {
    loggerProject(2);
    std::optional<fileio::FileLock> recording;  // of a recording that writes the target
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* title;
        std::string text;
    } cases[] = {
        {"no folder", [&] { host.answerCancel(); }, nullptr, ""},
        {"target on the logger's drive",
         [&] {
             writeHeader(pc, "meas01", header(2, "meas01", 0));
             host.answerPath(pc);
         },
         "Error", "Select the target directory at your hard-disk drive"},
        {"unreadable target",
         [&] {
             writeFile(pc + "/meas01.hdr", "short");
             host.answerPath(pc);
         },
         "Error", "Can not open the source file"},
        {"target being recorded",
         [&] {
             recording.emplace(kd::lockFile(pc + "/meas01"));
             ASSERT_TRUE(recording->held());
             writeHeader(pc, "meas01", header(3, "meas01", 9));
             host.answerPath(pc);
         },
         "Error", "The project " + pc + "/meas01.hdr is being recorded by another program."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        state().project.projectPath = "shown.hdr";
        EXPECT_EQ(loadKDProject(source, LoadCopy), kLoadCopied);
        EXPECT_EQ(state().project.projectPath, "shown.hdr");
        if (c.title) {
            EXPECT_TRUE(popupShown(c.title, c.text));
        }
        EXPECT_TRUE(copied(kd::kFrequencyExt).empty());
        EXPECT_TRUE(host.progressEvents().empty());
        host.clear();
    }
    kd::ProjectHeader held;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(pc + "/meas01.hdr", held, error));
    EXPECT_EQ(held.lastPartIndex, 9) << "the recorded project is left as it was";
}

// A disk that fills during the copy leaves no copy that looks whole: the
// header and the files copied so far go, and the user is told which file
// could not be written and why.
TEST_F(CopyTest, AFullDiskLeavesNoCopyAndTellsWhichFileAndWhy) {
    const struct {
        const char* name;
        long long files;  // whole files of three bytes the disk takes after the header; -1: not the header
        const char* failed;
    } cases[] = {{"the third part", 2, "meas01_2.kdr"}, {"the header", -1, "meas01.hdr"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear();
        fileio::MakeDir(pc);
        loggerProject(2, 2, 1, "meas01");
        long long headerBytes = 0;
        ASSERT_TRUE(fileio::FileExists(source, &headerBytes));
        {
            const kdtest::FullAfter full(c.files < 0 ? headerBytes / 2 : headerBytes + 3 * c.files + 1);
            EXPECT_EQ(copyTo(pc), kLoadCopied);
        }
        EXPECT_EQ(fileio::ListFiles(pc, "*"), std::vector<std::string>{});
        EXPECT_TRUE(popupShown("Error", pc + "/" + c.failed + " could not be written: No space left on device"));
        removeAll(pc);
        removeAll(logger);
    }
}

// A cancelled copy leaves no project that looks whole: the header and the
// files copied so far go, also those of the kinds done before.
TEST_F(CopyTest, ACancelledCopyLeavesNoProject) {
    const struct {
        const char* name;
        std::vector<int> cancelAt;  // per dialog in order, the ask that finds Cancel pressed
    } cases[] = {{"during the r.m.s. values", {3}}, {"during the half-wave values", {1 << 30, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fileio::MakeDir(pc);
        loggerProject(5);
        host.answerPath(pc);
        commitOn(kCopyContentsPanelId, copycontentspanel::kOk);
        for (int n : c.cancelAt) host.cancelProgressAt(n);
        EXPECT_EQ(loadKDProject(source, LoadCopy), kLoadCopied);
        EXPECT_TRUE(popupShown("Cancel loading", "The loading process is stopped"));
        EXPECT_EQ(fileio::ListFiles(pc, "*"), std::vector<std::string>{});
        int created = 0;
        for (const ui::ProgressEvent& e : host.progressEvents()) created += e.kind == ui::ProgressEvent::Create;
        EXPECT_EQ(created, static_cast<int>(c.cancelAt.size()));
        EXPECT_EQ(host.progressEvents().back().kind, ui::ProgressEvent::Discard);
        host.clear();
        removeAll(pc);
        removeAll(logger);
    }
}

TEST_F(CopyTest, ANameFromTheHeaderNeverLeavesTheChosenFolder) {
    const struct {
        const char* baseName;
        const char* copyName;  // "" = refused
    } cases[] = {
        {"/home/operator/../../escaped", "escaped"}, {"/data/elsewhere/meas02", "meas02"}, {"/home/operator/", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseName);
        loggerProject(0, 0, 0, c.baseName);
        host.answerPath(pc);
        commitOn(kCopyContentsPanelId, copycontentspanel::kOk);
        EXPECT_EQ(loadKDProject(source, LoadCopy), kLoadCopied);
        if (*c.copyName) {
            EXPECT_TRUE(fileio::FileExists(pc + "/" + c.copyName + ".hdr"));
            EXPECT_TRUE(fileio::FileExists(pc + "/" + c.copyName + "_0.kdf"));
        } else {
            EXPECT_TRUE(popupShown("Error"));
        }
        EXPECT_FALSE(fileio::FileExists(tmp.file("escaped.hdr")));
        EXPECT_FALSE(fileio::FileExists(tmp.path() + "/../escaped.hdr"));
        host.clear();
        removeAll(pc);
        removeAll(logger);
        fileio::MakeDir(pc);
    }
}

// A copy on the user-interface thread lets its dialog repaint all through the
// pauses after each file, while the dialog is open.
TEST(CopyFiles, TheDialogKeepsPaintingThroughThePauses) {
    struct PaintingHost : ui::ScriptedHost {
        std::vector<double> paints;
        void keepPainting() override { paints.push_back(clk::Timer()); }
    };
    struct TimedProgress : Progress {
        std::vector<std::pair<double, double>> shown;  // open to close, per dialog
        void open(const std::string&, const std::string&, const std::string&) override {
            shown.emplace_back(clk::Timer(), -1);
        }
        bool update(int) override { return false; }
        bool cancelled() override { return false; }
        void close() override { shown.back().second = clk::Timer(); }
    };
    kdtest::TempFolder tmp;
    clk::VirtualClock clock;
    clk::ScopedClock useClock(clock);
    PaintingHost host;
    ui::ScopedHost useHost(host);
    threads::ScopedUiThread uiThread;
    for (int i = 0; i < 3; ++i) tmp.write("src_" + std::to_string(i) + ".kdr", "src");
    tmp.write("src_0.kdf", "src");
    const std::vector<CopyKind> plan = {{-1, ".kdr", 3, "values"}, {-1, ".kdf", 1, "frequencies"}};
    TimedProgress progress;
    CopyOutcome outcome;
    ASSERT_TRUE(copyProjectFiles(tmp.file("src"), tmp.file("copy"), plan, {}, true, progress, outcome));

    ASSERT_EQ(progress.shown.size(), 2u);
    for (const auto& [opened, closed] : progress.shown) {
        SCOPED_TRACE(opened);
        double last = opened;
        for (double t : host.paints)
            if (t >= opened && t <= closed) {
                EXPECT_LE(t - last, ui::kServeInterval + 1e-9);
                last = t;
            }
        EXPECT_LE(closed - last, ui::kServeInterval + 1e-9);
    }
    EXPECT_DOUBLE_EQ(clk::Timer(), 4 * kCopyPauseSeconds);
}

// The copy's dialog paced as a window's is: an ask reaches it on every
// kAsksPerLook-th ask only, at most once per serving interval. Asked once a
// file, it stood at 0 % through a kind and never saw its Cancel.
struct WindowPacedHost : ui::ScriptedHost {
    std::vector<std::pair<double, int>> shown;  // when, which percentage
    size_t cancelAtLook = 0;                    // 0: never
    ui::PacerRule progressPacing() const override { return {}; }
    bool progressUpdate(int id, int percent) override {
        shown.emplace_back(clk::Timer(), percent);
        ScriptedHost::progressUpdate(id, percent);
        return cancelAtLook > 0 && shown.size() >= cancelAtLook;
    }
};

struct PacedCopy : ::testing::Test {
    kdtest::TempFolder tmp;
    clk::VirtualClock clock;
    clk::ScopedClock useClock{clock};
    WindowPacedHost host;
    ui::ScopedHost useHost{host};
    threads::ScopedUiThread uiThread;
    const std::vector<CopyKind> plan = {{-1, ".kdr", 4, "Copying r.m.s values"}};
    UiProgress progress;
    CopyOutcome outcome;

    PacedCopy() {
        for (int i = 0; i < 4; ++i) tmp.write("src_" + std::to_string(i) + ".kdr", std::string(300000, 'r'));
    }
    bool copy() { return copyProjectFiles(tmp.file("src"), tmp.file("copy"), plan, {}, true, progress, outcome); }
};

TEST_F(PacedCopy, TheDialogShowsTheBytesCopiedAsTheyGo) {
    ASSERT_TRUE(copy());
    ASSERT_GE(host.shown.size(), 2u);
    std::vector<int> between;
    for (size_t i = 1; i < host.shown.size(); ++i) {
        EXPECT_GE(host.shown[i].second, host.shown[i - 1].second);
        // Asked through the pauses: seen at most a few serving intervals apart.
        EXPECT_LE(host.shown[i].first - host.shown[i - 1].first, 2 * ui::kServeInterval + 1e-9);
        const int p = host.shown[i].second;
        if (p > 0 && p < 100 && (between.empty() || between.back() != p)) between.push_back(p);
    }
    EXPECT_EQ(between, (std::vector<int>{25, 50, 75}));
}

TEST_F(PacedCopy, ItsCancelEndsTheCopyAndTheFileUnderWayIsNotWritten) {
    host.cancelAtLook = 3;
    EXPECT_FALSE(copy());
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.failure);
    std::vector<std::string> copies;
    for (const std::string& name : fileio::ListFiles(tmp.path(), "copy*")) copies.push_back(tmp.file(name));
    EXPECT_EQ(copies, outcome.written);
    EXPECT_LT(outcome.written.size(), 4u);
    EXPECT_TRUE(fileio::ListFiles(tmp.path(), "*.part").empty());
}

TEST_F(FilesTest, DeleteProjectStopsEachKindAtItsFirstGapAndKeepsTheRest) {
    const std::string hdr = writeHeader(tmp.path(), "old", header(3, "old", 3));
    const std::string base = tmp.file("old");
    for (int i : {0, 1, 3}) writeFile(kd::numberedFile(base, i, kd::kHalfWaveExt), "x");
    for (int i : {0, 1}) writeFile(kd::numberedFile(base, i, kd::kIntervalExt), "x");
    for (int i : {1}) writeFile(kd::numberedFile(base, i, kd::kRmsEventExt), "x");
    for (int i : {0}) writeFile(kd::numberedFile(base, i, kd::kWaveformEventExt), "x");
    for (std::string_view ext : {kd::kFrequencyExt, kd::kSignallingEventExt})
        writeFile(kd::numberedFile(base, 0, ext), "x");
    writeFile(base + ".act", "x");
    // What a program ended while writing left: the project's own go, another's stays.
    for (const char* part : {"oldunb.tmp.part", "old_22.swl.part", "old_1_2.tmp.part", "older_0.kdr.part"})
        writeFile(tmp.file(part), "x");

    DeleteProject(hdr);
    const struct {
        std::string_view ext;
        int number;
        bool stays;
    } files[] = {{".kdw", 0, false}, {".kdw", 1, false}, {".kdw", 3, true}, {".kdr", 0, false}, {".kdr", 1, false},
                 {".ev", 1, true},   {".evn", 0, false}, {".kdf", 0, true}, {".evf", 0, true}};
    for (const auto& f : files)
        EXPECT_EQ(fileio::FileExists(kd::numberedFile(base, f.number, f.ext)), f.stays) << f.ext << f.number;
    EXPECT_FALSE(fileio::FileExists(hdr));
    EXPECT_TRUE(fileio::FileExists(base + ".act"));
    EXPECT_EQ(fileio::ListFiles(tmp.path(), "*.part"), std::vector<std::string>{"older_0.kdr.part"});
}

}  // namespace
}  // namespace filestest
