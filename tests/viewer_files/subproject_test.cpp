// The sub-project command, from the overview's cursors to the opened sub-project.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fileio/file_lock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/cursors.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/events.h"
#include "platform/ui/lists.h"
#include "platform/ui/panels.h"
#include "platform/ui/view.h"
#include "shared/byte_order.h"
#include "shared/datetime_words.h"
#include "shared/fixed_text.h"
#include "shared/parameter_limits.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "sim/generator/project_generator.h"
#include "tests/support/generated_project.h"
#include "tests/support/small_disk.h"
#include "tests/viewer_files/files_fixture.h"
#include "viewer/copy/header_block.h"
#include "viewer/open/load_project.h"
#include "viewer/panels/kdview_ids.h"
#include "viewer/project/record_locator.h"

namespace filestest {
namespace {

using namespace viewer;

struct SubProjectTest : FilesTest {
    std::string source, sub;

    SubProjectTest() {
        start();
        // Half an hour at 1 s in parts of 300 s (1500 cycles).
        sim::GeneratorOptions o;
        o.storageInterval = 1;
        o.fileSetLength = 1500;
        source = kdtest::generatedProject(tmp.file("grid"), 0.5, "normal", o);
        sub = tmp.file("pc/part.hdr");
        fileio::MakeDir(tmp.file("pc"));
        EXPECT_EQ(loadKDProject(source, LoadAsk), 0);
        state().project.projectPath = source;
        host.clear();
    }

    void cursors(double first, double last) {
        const int panel = panels().analysisPanel;
        ui::SetGraphCursor(panel, analysispanel::kOverview, 1, first, 0);
        ui::SetGraphCursor(panel, analysispanel::kOverview, 2, last, 0);
        int result = 0;
        ui::CallCtrlCallback(panel, analysispanel::kOverview, ui::EVENT_COMMIT, 0, 0, &result);
    }
    void extract() {
        int result = 0;
        ui::CallCtrlCallback(panels().analysisPanel, analysispanel::kSubProject, ui::EVENT_COMMIT, 0, 0, &result);
    }
    void answerTarget(const std::string& path, bool contents = true) {
        host.answerPath(path, fileio::FileExists(path) ? ui::VAL_EXISTING_FILE_SELECTED : ui::VAL_NEW_FILE_SELECTED);
        if (contents) commitOn(kCopyContentsPanelId, copycontentspanel::kOk);
    }
    std::vector<unsigned char> record(const std::string& base, int part, std::string_view ext, size_t size, int64_t r) {
        std::vector<unsigned char> bytes;
        fileio::ReadWholeFile(kd::numberedFile(base, part, ext), bytes);
        if (static_cast<int64_t>(bytes.size()) < (r + 1) * static_cast<int64_t>(size)) return {};
        return {bytes.begin() + r * static_cast<long>(size), bytes.begin() + (r + 1) * static_cast<long>(size)};
    }
    static int secondsOf(const std::vector<unsigned char>& rec) {
        const kd::TimeFields t = kd::timeFields(kd::getI32(rec.data() + 4));
        return 3600 * t.hours + 60 * t.minutes + t.seconds;
    }
};

TEST_F(SubProjectTest, TheWindowBecomesANewProjectThatIsOpenedInPlaceOfTheSource) {
    const std::vector<int32_t> sourceCounts = state().project.recordsPerFile;
    ASSERT_EQ(sourceCounts.size(), 6u);
    cursors(1000.7, 250.2);  // in either order, cut to whole records
    state().analysis.onlineView = 1;
    // What a zoomed plot of the source left on the main graph.
    const int main = panels().mainPanel;
    ui::SetCtrlAttribute(main, mainpanel::kGraph, ui::ATTR_LABEL_TEXT, std::string("Time plot  of the source"));
    ui::SetCtrlAttribute(main, mainpanel::kGraph, ui::ATTR_YNAME, std::string("Pst 1"));
    ui::SetAxisScalingMode(main, mainpanel::kGraph, ui::VAL_LEFT_YAXIS, ui::VAL_MANUAL, 180, 230);
    answerTarget(sub);
    extract();

    kd::ProjectHeader h, src;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(sub, h, error)) << error;
    ASSERT_TRUE(kd::readProjectHeader(source, src, error)) << error;
    EXPECT_EQ(h.parameters.interfaceType, 3);
    EXPECT_EQ(kd::textOf(h.parameters.projectBaseName), "part");
    std::string drive, folder, name;
    fileio::SplitPath(sub, drive, folder, name);
    EXPECT_EQ(kd::textOf(h.parameters.projectFolder), drive + folder);
    EXPECT_EQ(h.lastPartIndex, src.lastPartIndex);
    EXPECT_EQ(h.conditionTexts, src.conditionTexts);

    // Opened: the sub-project's 750 records in parts of 301.
    EXPECT_EQ(state().project.projectPath, sub);
    std::string shown;
    ui::GetCtrlVal(panels().mainPanel, mainpanel::kProjectPath, shown);
    EXPECT_EQ(shown, sub);
    EXPECT_EQ(state().project.projectSource, 3);
    EXPECT_EQ(state().analysis.onlineView, 0);
    const std::vector<int32_t>& counts = state().project.recordsPerFile;
    ASSERT_GE(counts.size(), 3u);
    EXPECT_EQ((std::vector<int32_t>(counts.begin(), counts.begin() + 3)), (std::vector<int32_t>{301, 301, 148}));
    int kind = -1;
    ui::GetCtrlVal(panels().analysisPanel, analysispanel::kAnalysisKind, kind);
    EXPECT_EQ(kind, 0);
    // Its main graph is empty as after opening any project: no title, names
    // or range of the source's plot.
    const auto panel = ui::snapshotPanel(main);
    const auto& graph = panel->controls.at(mainpanel::kGraph);
    EXPECT_EQ(graph.label, "");
    EXPECT_EQ(graph.graph.y.name, "");
    EXPECT_TRUE(graph.graph.y.autoscale);

    // The start record is copied, the end record is not.
    const std::string sourceBase = fileio::headerBaseName(source), subBase = fileio::headerBaseName(sub);
    const auto at = [&](int64_t global) {
        const RecordPosition p = *locate(sourceCounts, global);
        return record(sourceBase, p.part, ".kdr", kd::kIntervalRecordSize, p.record);
    };
    EXPECT_EQ(record(subBase, 0, ".kdr", kd::kIntervalRecordSize, 0), at(250));
    EXPECT_EQ(record(subBase, 2, ".kdr", kd::kIntervalRecordSize, 147), at(999));

    // Every interval record of the sub-project finds its half-wave and
    // frequency records where the record locator looks for them.
    for (int part = 0; part < 3; ++part)
        for (int32_t r : {0, 100, counts[static_cast<size_t>(part)] - 1}) {
            SCOPED_TRACE(::testing::Message() << "part " << part << " record " << r);
            const int t = secondsOf(record(subBase, part, ".kdr", kd::kIntervalRecordSize, r));
            const int64_t c = cycleRecordIndex(r, 1.0f);
            const std::vector<unsigned char> halfWave = record(subBase, part, ".kdw", kd::kHalfWaveRecordSize, c);
            const std::vector<unsigned char> frequency = record(subBase, part, ".kdf", kd::kFrequencyRecordSize, c);
            ASSERT_FALSE(halfWave.empty());
            ASSERT_FALSE(frequency.empty());
            EXPECT_NEAR(secondsOf(halfWave), t, 1);
            EXPECT_NEAR(secondsOf(frequency), t, 1);
        }
    EXPECT_TRUE(fileio::ListFiles(tmp.file("pc"), "*.part").empty());
}

TEST_F(SubProjectTest, RefusalsLeaveEverythingAsItWas) {
    // A logger project and an older PC project where the user may aim.
    writeHeader(tmp.file("pc"), "mrl5", header(2, "mrl5", 0));
    writeHeader(tmp.file("pc"), "older", header(3, "older", 0));
    writeFile(tmp.file("pc/older_0.kdr"), "old");
    struct Case {
        const char* name;
        double first, last;
        std::function<void()> answers;
        const char* title;
        const char* text;
    } cases[] = {
        {"equal limits", 300.2, 300.9, [] {}, "Error", "The limits must be different"},
        {"no target", 10, 20, [&] { host.answerCancel(); }, nullptr, nullptr},
        {"a logger project", 10, 20, [&] { answerTarget(tmp.file("pc/mrl5.hdr"), false); }, "Target is MRL5",
         "You can copy the project to hard-disc-drive only"},
        {"the open project", 10, 20, [&] { answerTarget(source, false); }, "Error", nullptr},
        {"an older project kept", 10, 20,
         [&] {
             answerTarget(tmp.file("pc/older.hdr"), false);
             host.answer(0);
         },
         "Project exists", nullptr},
    };
    const std::vector<unsigned char> sourceHeader = tmp.read("grid/gen_0.hdr");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear();
        cursors(c.first, c.last);
        c.answers();
        extract();
        if (c.title) {
            EXPECT_TRUE(popupShown(c.title, c.text ? c.text : ""));
        }
        EXPECT_EQ(state().project.projectPath, source);
        EXPECT_EQ(tmp.read("grid/gen_0.hdr"), sourceHeader);
        EXPECT_EQ(readFile(tmp.file("pc/older_0.kdr")), "old");
        EXPECT_EQ(fileio::ListFiles(tmp.file("pc"), "*").size(), 3u);
        EXPECT_TRUE(host.progressEvents().empty());
    }

    // Accepted, the older project is replaced.
    host.clear();
    answerTarget(tmp.file("pc/older.hdr"));
    host.answer(1);
    // The confirm comes before the contents panel; the answers are taken in order.
    extract();
    EXPECT_TRUE(popupShown("Project exists"));
    EXPECT_EQ(state().project.projectPath, tmp.file("pc/older.hdr"));
    EXPECT_EQ(record(tmp.file("pc/older"), 0, ".kdr", kd::kIntervalRecordSize, 0).size(), kd::kIntervalRecordSize);
}

// A project that another program records (it holds the project's lock) is
// not replaced: its files stay under the recording, nothing is asked. Once
// that recording has ended the same target is replaced, and no lock is left.
TEST_F(SubProjectTest, AProjectThatAnotherProgramRecordsIsNotReplaced) {
    writeHeader(tmp.file("pc"), "older", header(3, "older", 0));
    writeFile(tmp.file("pc/older_0.kdr"), "old");
    const std::string target = tmp.file("pc/older.hdr");
    std::optional<fileio::FileLock> recording(std::in_place, kd::lockFile(tmp.file("pc/older")));
    ASSERT_TRUE(recording->held());
    cursors(10, 20);
    answerTarget(target, false);
    extract();
    EXPECT_TRUE(popupShown("Error", "The project " + target +
                                        " is being recorded by another program.\nChoose another name or stop that "
                                        "recording first."));
    EXPECT_FALSE(popupShown("Project exists"));
    EXPECT_EQ(readFile(tmp.file("pc/older_0.kdr")), "old");
    EXPECT_EQ(state().project.projectPath, source);
    EXPECT_TRUE(host.progressEvents().empty());

    recording.reset();
    host.clear();
    answerTarget(target);
    host.answer(1);
    extract();
    EXPECT_TRUE(popupShown("Project exists"));
    EXPECT_EQ(state().project.projectPath, target);
    EXPECT_EQ(record(tmp.file("pc/older"), 0, ".kdr", kd::kIntervalRecordSize, 0).size(), kd::kIntervalRecordSize);
    EXPECT_FALSE(fileio::FileExists(kd::lockFile(tmp.file("pc/older"))));
}

// A part file of the source that is a link to a file outside its folder makes
// the source damaged: neither the sub-project nor a load reads it, and both
// name it. A link inside the folder, and the folder reached through a link,
// are the project's own.
TEST_F(SubProjectTest, APartLinkedToAFileOutsideTheFolderIsRefusedWithItsName) {
    const std::string part = kd::numberedFile(fileio::headerBaseName(source), 1, kd::kIntervalExt);
    ASSERT_EQ(fileio::RenameFile(part, tmp.file("elsewhere.kdr")), 0);
    ASSERT_EQ(::symlink(tmp.file("elsewhere.kdr").c_str(), part.c_str()), 0);
    cursors(10, 1000);
    answerTarget(sub, false);
    extract();
    const std::string damaged = part + " is a link to a file outside its folder; the project is damaged";
    EXPECT_TRUE(popupShown("Error", damaged));
    EXPECT_FALSE(fileio::FileExists(sub));
    EXPECT_EQ(state().project.projectPath, source);
    host.clear();
    EXPECT_EQ(loadKDProject(source, LoadAsk), kLoadFailed);
    ASSERT_TRUE(host.lastCall().has_value());
    EXPECT_NE(host.lastCall()->text.find(damaged), std::string::npos) << host.lastCall()->text;

    // Kept in the folder under another name, the same link is the project's.
    ASSERT_EQ(fileio::DeleteFile(part), 0);
    const std::string kept = tmp.file("grid/kept.kdr");
    ASSERT_EQ(fileio::RenameFile(tmp.file("elsewhere.kdr"), kept), 0);
    ASSERT_EQ(::symlink("kept.kdr", part.c_str()), 0);
    ASSERT_EQ(::symlink(tmp.file("grid").c_str(), tmp.file("via").c_str()), 0);
    const std::string viaLink = tmp.file("via/") + fileio::confinedName(source);
    host.clear();
    ASSERT_EQ(loadKDProject(viaLink, LoadAsk), 0) << (host.lastCall() ? host.lastCall()->text : "");
    state().project.projectPath = viaLink;
    cursors(10, 1000);
    answerTarget(sub);
    extract();
    EXPECT_FALSE(popupShown("Error"));
    EXPECT_EQ(state().project.projectPath, sub);
    EXPECT_EQ(record(fileio::headerBaseName(sub), 0, ".kdr", kd::kIntervalRecordSize, 300).size(),
              kd::kIntervalRecordSize);
}

// Headers the limits accept are cut as the rest of the viewer reads them: a
// storage interval 0 as 0.2 s, the longest part set the panel takes as one
// target part.
TEST_F(SubProjectTest, EveryHeaderTheLimitsAcceptGivesASubProject) {
    const struct {
        const char* name;
        float storageInterval;  // written into the header after the recording
        int32_t fileSetLength;
        std::vector<int32_t> parts;  // interval records of the sub-project's parts
    } cases[] = {
        {"storage interval 0", 0.0f, 1500, {1501, 1501, 398}},
        {"the longest part set", 0.2f, kd::kLargestFileSetLength, {3400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::GeneratorOptions o;
        o.storageInterval = 0.2f;
        o.fileSetLength = 1500;
        const std::string header = kdtest::generatedProject(tmp.file(c.name), 0.25, "normal", o);
        ASSERT_FALSE(HasFailure());
        kd::MeasurementParameters block;
        ASSERT_TRUE(readParameterBlock(header, block));
        block.storageInterval = c.storageInterval;
        block.fileSetLength = c.fileSetLength;
        ASSERT_TRUE(writeParameterBlock(header, block));
        ASSERT_EQ(loadKDProject(header, LoadAsk), 0);
        state().project.projectPath = header;
        const std::string target =
            tmp.file(std::string("pc/") + (c.storageInterval == 0.0f ? "zero" : "long") + ".hdr");
        host.clear();
        cursors(100, 3500);
        answerTarget(target);
        extract();
        EXPECT_FALSE(popupShown("Error")) << (host.lastCall() ? host.lastCall()->text : "");
        ASSERT_EQ(state().project.projectPath, target);
        const std::vector<int32_t>& counts = state().project.recordsPerFile;
        ASSERT_GE(counts.size(), c.parts.size());
        EXPECT_EQ(std::vector<int32_t>(counts.begin(), counts.begin() + static_cast<long>(c.parts.size())), c.parts);
    }
}

// The sub-project is written, but its header is refused when it is opened
// (the source's header announces more part sets than the viewer takes, and
// the copy keeps that counter): the source stays the open project.
TEST_F(SubProjectTest, ASubProjectWhoseLoadIsRefusedLeavesTheSourceOpenAsItWas) {
    cursors(10, 400);
    ASSERT_EQ(kd::updateHeaderCounter(source, kd::HeaderCounter::LastPartIndex, 1 << 20), 0);
    state().analysis.onlineView = 1;
    const std::string driveBefore = state().languageState.driveName;
    const std::string folderBefore = state().languageState.directoryPath;
    std::string shownBefore;
    ui::GetCtrlVal(panels().mainPanel, mainpanel::kProjectPath, shownBefore);
    ASSERT_EQ(fileio::MakeDir(tmp.file("elsewhere")), 0);
    answerTarget(tmp.file("elsewhere/part.hdr"));
    extract();

    EXPECT_TRUE(fileio::FileExists(tmp.file("elsewhere/part_0.kdr")));
    EXPECT_TRUE(popupShown("Error", "Unable to load the project " + tmp.file("elsewhere/part.hdr") +
                                        ":\nthe header names 1048576 as its last part set"));
    EXPECT_EQ(state().project.projectPath, source);
    std::string shown;
    ui::GetCtrlVal(panels().mainPanel, mainpanel::kProjectPath, shown);
    EXPECT_EQ(shown, shownBefore);
    EXPECT_EQ(state().languageState.driveName, driveBefore);
    EXPECT_EQ(state().languageState.directoryPath, folderBefore);
    EXPECT_EQ(state().analysis.onlineView, 1);
    int visible = 0;
    ui::GetPanelAttribute(panels().analysisPanel, ui::ATTR_PANEL_VISIBLE, visible);
    EXPECT_EQ(visible, 1);
}

// A disk that fills while the sub-project is written (in its header, its
// r.m.s. values, its half-waves or its frequencies) leaves none of it: a
// header naming parts it lacks would open as a whole project with fewer
// records. The user is told which file could not be written and why.
TEST_F(SubProjectTest, AFullDiskLeavesNoSubProjectAndTellsWhichFileAndWhy) {
    long long headerBytes = 0;
    ASSERT_TRUE(fileio::FileExists(source, &headerBytes));
    const long long records = 390, cycles = 5 * records;
    const long long kdr = records * static_cast<long long>(kd::kIntervalRecordSize);
    const long long kdw = cycles * static_cast<long long>(kd::kHalfWaveRecordSize);
    const long long kdf = cycles * static_cast<long long>(kd::kFrequencyRecordSize);
    const struct {
        const char* name;
        long long room;
        const char* file;
    } cases[] = {
        {"r.m.s. values", headerBytes + kdr / 2, "part_0.kdr"},
        {"half-waves", headerBytes + kdr + kdw / 2, "part_0.kdw"},
        {"frequencies", headerBytes + kdr + kdw + kdf / 2, "part_0.kdf"},
        {"header", headerBytes / 2, "part.hdr"},  // last: its contents panel is never asked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.clear();
        cursors(10, 400);
        answerTarget(sub, c.room >= headerBytes);
        {
            const kdtest::FullAfter full(c.room);
            extract();
        }
        EXPECT_EQ(fileio::ListFiles(tmp.file("pc"), "*"), std::vector<std::string>{});
        EXPECT_TRUE(popupShown(
            "Error", tmp.file(std::string("pc/") + c.file) + " could not be written: No space left on device"));
        EXPECT_EQ(state().project.projectPath, source);
    }
}

TEST_F(SubProjectTest, ACancelStopsAtOnceWithoutOpeningTheSubProject) {
    cursors(0, 700);
    answerTarget(sub);
    host.cancelProgressAt(400);
    extract();
    EXPECT_EQ(state().project.projectPath, source);
    EXPECT_TRUE(fileio::FileExists(sub));
    long long size = 0;
    EXPECT_TRUE(fileio::FileExists(tmp.file("pc/part_1.kdr"), &size));
    EXPECT_EQ(size, static_cast<long long>(99 * kd::kIntervalRecordSize));
    EXPECT_FALSE(fileio::FileExists(tmp.file("pc/part_0.kdw")));
    EXPECT_EQ(host.progressEvents().back().kind, ui::ProgressEvent::Discard);
}

}  // namespace
}  // namespace filestest
