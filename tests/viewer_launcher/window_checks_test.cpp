// The window checks in their order, their messages and the memory question;
// which working files are offered for a reload; the cursors as a window.
#include <gtest/gtest.h>

#include "platform/ui/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "viewer/launcher/window_checks.h"
#include "viewer/launcher/window_readout.h"
#include "viewer/launcher/working_file_question.h"
#include "viewer/prepare/analysis_kind.h"

namespace launchertest {
namespace {

using namespace viewer;

// One row: a label for failure output, the input given to checkWindow, and the verdict it must
// return.
struct CheckCase {
    const char* name;
    WindowCheckInput in;
    WindowVerdict verdict;
};

// kind, source, in place, single, first, last, seconds
const CheckCase kChecks[] = {
    {"EN over exactly 8 h", {AnalysisEN50160, 0, 1, 0, 0, 2880, 28800}, WindowVerdict::Accepted},
    {"EN one second short", {AnalysisEN50160, 0, 1, 0, 0, 2880, 28799}, WindowVerdict::TooShortForEN},
    {"harmonics over 1 h", {AnalysisHarmonics, 0, 1, 0, 0, 3600, 3600}, WindowVerdict::Accepted},
    {"same record, EN", {AnalysisEN50160, 0, 1, 0, 5, 5, 0}, WindowVerdict::SameRecord},
    {"same record, dips", {AnalysisDips, 0, 1, 0, 5, 5, 0}, WindowVerdict::SameRecord},
    {"same record, waveforms", {AnalysisWaveformEvents, 0, 1, 0, 5, 5, 0}, WindowVerdict::SameRecord},
    {"logger in place, 601 s harmonics", {AnalysisHarmonics, 2, 1, 0, 0, 601, 601}, WindowVerdict::LoggerInPlace},
    {"logger in place, 600 s harmonics", {AnalysisHarmonics, 2, 1, 0, 0, 600, 600}, WindowVerdict::Accepted},
    {"logger in place, 601 s waveforms", {AnalysisWaveformEvents, 2, 1, 0, 0, 601, 601}, WindowVerdict::Accepted},
    {"logger in place, 601 s signalling", {AnalysisSignalling, 2, 1, 0, 0, 601, 601}, WindowVerdict::Accepted},
    {"logger in place, 601 s single event", {AnalysisHarmonics, 2, 1, 1, 0, 601, 601}, WindowVerdict::Accepted},
    {"logger copy, 601 s", {AnalysisHarmonics, 3, 0, 0, 0, 601, 601}, WindowVerdict::Accepted},
    {"logger in place before the EN limit", {AnalysisEN50160, 2, 1, 0, 0, 2880, 28800}, WindowVerdict::LoggerInPlace},
    {"logger check before same record", {AnalysisDips, 2, 1, 0, 7, 7, 900}, WindowVerdict::LoggerInPlace},
    {"harmonics 62500 records", {AnalysisHarmonics, 0, 1, 0, 10, 62510, 62500}, WindowVerdict::Accepted},
    {"harmonics 62501 records", {AnalysisHarmonics, 0, 1, 0, 10, 62511, 62501}, WindowVerdict::AskMemory},
    {"harmonics 62501 records, single event", {AnalysisHarmonics, 0, 1, 1, 10, 62511, 62501}, WindowVerdict::Accepted},
    {"unbalance 420001 records", {AnalysisUnbalance, 0, 1, 0, 0, 420001, 420001}, WindowVerdict::AskMemory},
    {"unbalance 420000 records", {AnalysisUnbalance, 0, 1, 0, 0, 420000, 420000}, WindowVerdict::Accepted},
    {"flicker 200001 records", {AnalysisFlicker, 0, 1, 0, 0, 200001, 200001}, WindowVerdict::AskMemory},
    {"dips have no record limit", {AnalysisDips, 0, 1, 0, 0, 900000, 900000}, WindowVerdict::Accepted},
};

// The rows fix the order of the checks: a logger read in place (source 2, in place 1) is refused
// before the EN limit and before the same-record check, while waveforms, signalling, a single
// event or a logger copy (source 3) pass its 600 s limit. EN needs 28800 s; harmonics ask about
// memory above 62500 records and unbalance above 420000; 200001 flicker records ask; dips have no
// limit.
TEST(WindowChecks, VerdictsInTheirOrder) {
    for (const CheckCase& c : kChecks) EXPECT_EQ(checkWindow(c.in), c.verdict) << c.name;
}

struct MessageCase {
    WindowVerdict verdict;
    const char* title;
    const char* text;
};

// Each refusal shows exactly one message popup with its fixed title and text and makes
// acceptWindow return false; Accepted returns true and shows nothing.
TEST(WindowChecks, RefusalsShowTheirMessageAndStop) {
    const MessageCase cases[] = {
        {WindowVerdict::LoggerInPlace, "Warning",
         "You are not able to analyse values over more than 10 minutes from the MRL5.\n"
         "Change the limits or create a sub-project to analyse more data."},
        {WindowVerdict::SameRecord, "Error", "The limits must be different"},
        {WindowVerdict::TooShortForEN, "Not enough data",
         "The measurement duration didn't exceed 8 hours.It is impossible to analyse data"},
    };
    for (const MessageCase& c : cases) {
        // A fresh scripted host per case, installed by ScopedHost for this scope only, so calls()
        // holds just this case's popup.
        ui::ScriptedHost host;
        ui::ScopedHost scoped{host};
        EXPECT_FALSE(acceptWindow(c.verdict)) << c.title;
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].kind, ui::PopupKind::Message);
        EXPECT_EQ(host.calls()[0].title, c.title);
        EXPECT_EQ(host.calls()[0].text, c.text);
    }
    ui::ScriptedHost host;
    ui::ScopedHost scoped{host};
    EXPECT_TRUE(acceptWindow(WindowVerdict::Accepted));
    EXPECT_TRUE(host.calls().empty());
}

// Answer 1 picks the first button, "Continue despite of it", and is the only one that goes on; 2
// and 3 both stop, 3 matching none of the two buttons.
TEST(WindowChecks, MemoryQuestionGoesOnOnlyWhenTheUserContinues) {
    const struct {
        int answer;
        bool goesOn;
    } cases[] = {{1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        ui::ScriptedHost host;
        ui::ScopedHost scoped{host};
        host.answer(c.answer);
        EXPECT_EQ(acceptWindow(WindowVerdict::AskMemory), c.goesOn) << c.answer;
        ASSERT_EQ(host.calls().size(), 1u);
        EXPECT_EQ(host.calls()[0].title, "Not enough memory");
        EXPECT_EQ(host.calls()[0].buttons,
                  (std::vector<std::string>{"Continue despite of it", "Change the time limits or/and resolution"}));
    }
}

// Files are named from the header's base name plus a kind suffix. The cases show EN offered with
// an empty file and unbalance with a 72-byte one, while harmonics (empty file) and inputs (72-byte
// file) are not, nor are kinds without a file.
TEST(WorkingFileQuestion, OfferedFilesAndTheAnswer) {
    kdtest::TempFolder tmp;
    const std::string header = tmp.file("site_0.hdr");
    tmp.write("site_0en.tmp", std::string());
    tmp.write("site_0harm.tmp", std::string());
    tmp.write("site_0unb.tmp", std::string(72, 'x'));
    tmp.write("site_0io.tmp", std::string(72, 'x'));
    const struct {
        int kind;
        bool offered;
    } cases[] = {{AnalysisEN50160, true},    {AnalysisHarmonics, false}, {AnalysisUnbalance, true},
                 {AnalysisFlicker, false},   {AnalysisInputs, false},    {AnalysisDips, false},
                 {AnalysisSignalling, false}};
    for (const auto& c : cases) EXPECT_EQ(workingFileOffered(c.kind, header), c.offered) << c.kind;

    ui::ScriptedHost host;
    ui::ScopedHost scoped{host};
    // With nothing offered, chooseDataSource returns Prepare without asking; otherwise it asks,
    // answer 2 ("Load compiled data") gives Reload and answer 1 gives Prepare.
    EXPECT_EQ(chooseDataSource(AnalysisHarmonics, header), DataSource::Prepare);
    EXPECT_TRUE(host.calls().empty());
    host.answer(2);
    EXPECT_EQ(chooseDataSource(AnalysisEN50160, header), DataSource::Reload);
    host.answer(1);
    EXPECT_EQ(chooseDataSource(AnalysisUnbalance, header), DataSource::Prepare);
    // Two popups in all, from the EN and unbalance calls; the harmonics call added none.
    ASSERT_EQ(host.calls().size(), 2u);
    EXPECT_EQ(host.calls()[0].title, "Load measured data");
    EXPECT_EQ(host.calls()[0].text, "You can load measured data or pre-compiled file to save time");
    EXPECT_EQ(host.calls()[0].buttons,
              (std::vector<std::string>{"Load and format measured data", "Load compiled data"}));
}

// Cursor positions are truncated toward zero and put in order: 10.7 and 30.2 give 10..30, 30.9 and
// 10.1 the same, 5.0 and 5.99 both fall on record 5, and -0.5 becomes 0.
TEST(WindowFromCursors, TruncatedAndOrdered) {
    const struct {
        double x1, x2;
        int32_t first, last;
    } cases[] = {{10.7, 30.2, 10, 30}, {30.9, 10.1, 10, 30}, {5.0, 5.99, 5, 5}, {-0.5, 3.0, 0, 3}};
    for (const auto& c : cases) {
        const WindowRecords w = windowFromCursors(c.x1, c.x2);
        EXPECT_EQ(w.first, c.first) << c.x1 << " " << c.x2;
        EXPECT_EQ(w.last, c.last) << c.x1 << " " << c.x2;
    }
}

}  // namespace
}  // namespace launchertest
