// Gaps through every preparation of a generated project. Sound recordings
// (a clock set back during a pause, supplies at 57.5 and 69 Hz, pauses
// beyond the counter's wrap, gaps over midnight and the ends of a month and
// a year) evaluate with their gaps shown: filled rows where the clock
// measures the gap, a break where it can not. Forged counters and dates
// (alternating, leaping a day a record, one record back-dated) leave no more
// rows and working-file bytes than the sound recording they were made from.
#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/list/list.h"
#include "prep_fixture.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "sim/generator/project_generator.h"
#include "sim/scenario.h"
#include "viewer/en50160/en_preparation.h"
#include "viewer/prepare/flicker_preparation.h"
#include "viewer/prepare/harmonic_preparation.h"
#include "viewer/prepare/harmonic_record.h"
#include "viewer/prepare/io_preparation.h"
#include "viewer/prepare/io_record.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/prepare/step_counter.h"
#include "viewer/prepare/unbalance_preparation.h"
#include "viewer/time/time_arithmetic.h"

namespace prep2test {
namespace {

using viewer::HarmonicRecord;
using viewer::IORecord;
using viewer::PrepareInput;
using viewer::PrepareResult;
using viewer::PrepareStatus;

using Preparation = PrepareResult (*)(const PrepareInput&, viewer::Progress&);

struct Periodic {
    const char* name;
    Preparation prepare;
    double resolution;
    const char* workingFile;
};

// Every periodic kind, the harmonics at both the storage step and a coarser one.
const Periodic kPeriodic[] = {
    {"harmonics", viewer::PrepareHarmonicBuffer, 1.0, "harm.tmp"},
    {"harmonics at 10 s", viewer::PrepareHarmonicBuffer, 10.0, "harm.tmp"},
    {"unbalance", viewer::PrepareUnbalanceBuffer, 1.0, "unb.tmp"},
    {"flicker", viewer::PrepareFlickerBuffer, 1.0, "flk.tmp"},
};

// A logger's project (one-second records, FSTA 30) from the "normal" supply
// with the settings given; the input windows all its records.
struct GeneratedLogger : PrepTest {
    std::string projectBase;

    void generate(double hours, const std::vector<std::string>& settings, const sim::GeneratorOptions& given) {
        sim::Scenario supply;
        ASSERT_EQ(sim::loadScenario("normal", supply), "");
        for (const std::string& s : settings) {
            const size_t eq = s.find('=');
            ASSERT_EQ(sim::applySetting(supply, s.substr(0, eq), s.substr(eq + 1)), "") << s;
        }
        sim::GeneratorOptions options = given;
        options.folder = tmp.path();
        options.hours = hours;
        options.logger = true;
        options.storageInterval = 1.0f;
        sim::GeneratedProject project;
        ASSERT_EQ(sim::generateProject(supply, options, project), "");
        input.projectPath = project.header;
        projectBase = fileio::headerBaseName(project.header);
        input.storageInterval = 1.0f;
        input.flickerInterval = options.flickerInterval;
        input.recordsPerFile.clear();
        int32_t n = 0;
        for (int k = 0; fileio::FileExists(kd::numberedFile(projectBase, k, kd::kIntervalExt)); ++k) {
            const auto records = static_cast<int32_t>(fileSize(kd::numberedFile(projectBase, k, kd::kIntervalExt)) /
                                                      static_cast<long long>(kd::kIntervalRecordSize));
            input.recordsPerFile.push_back(records);
            n += records;
        }
        input.rangeStart = 0;
        input.rangeEnd = n - 1;
    }

    PrepareResult run(Preparation prepare, double resolution) {
        input.analysisResolution = static_cast<float>(resolution);
        ScriptedProgress progress;
        return prepare(input, progress);
    }
    int32_t records() const { return input.rangeEnd + 1; }
};

// Seconds of a row's date and time words.
int64_t momentOf(int32_t date, int32_t time) { return viewer::clockSeconds(date, time); }

template <class Record>
bool marked(const Record& r) {
    uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const unsigned char*>(&r) + 8, 4);
    return word == viewer::kMissingValueMarkerBits;
}

struct SoundCase {
    const char* name;
    double hours;
    std::vector<std::string> settings;  // scenario settings over "normal"
    clk::DateTime start;
    double pauseStart, pause;
    long setBack;
    bool filled;  // the gap filled with rows, else shown as a break
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

const clk::DateTime kMorning{2024, 3, 4, 8, 0, 0};

const SoundCase kSoundCases[] = {
    {"a gap over midnight", 0.4, {}, {2024, 3, 4, 23, 50, 0}, 300, 600, 0, true},
    {"a gap over the end of February", 0.4, {}, {2024, 2, 29, 23, 50, 0}, 300, 600, 0, true},
    {"a gap over the end of the year", 0.4, {}, {2024, 12, 31, 23, 50, 0}, 300, 600, 0, true},
    {"set back 10 min in a pause of 20 min", 0.6, {}, kMorning, 300, 1200, 600, false},
    {"set back 1 h in a pause of 2 h", 2.2, {}, kMorning, 300, 7200, 3600, false},
    {"set back 1 h in a pause of 4 h", 4.2, {}, kMorning, 300, 14400, 3600, false},
    {"set back 10 min in a pause of 1 h, taken for fast cycles", 1.2, {}, kMorning, 300, 3600, 600, true},
    {"a pause of 4 h, beyond the counter's wrap", 4.2, {}, kMorning, 300, 14400, 0, false},
    {"57.5 Hz on a 50-Hz supply, a pause of 10 s", 0.2, {"frequency_change=0,100000,57.5"}, kMorning, 300, 10, 0, true},
    {"57.5 Hz on a 50-Hz supply, a pause of 1 h",
     1.4,
     {"frequency_change=0,100000,57.5"},
     kMorning,
     300,
     3600,
     0,
     true},
    {"69 Hz on a 60-Hz supply, a pause of 10 s", 0.2, {"frequency=69"}, kMorning, 300, 10, 0, true},
    {"69 Hz on a 60-Hz supply, a pause of 1 h", 1.3, {"frequency=69"}, kMorning, 300, 3600, 0, true},
};

struct SoundGaps : GeneratedLogger, ::testing::WithParamInterface<SoundCase> {};

// Every preparation completes with nothing refused. At the storage step the
// harmonic rows show the gap: marked rows where it is filled, each stamped
// with the moment it stands for (their dates and times run on over midnight
// and the month's and year's ends), or one step between two records where
// it shows as a break. The inputs fill or break the same gap cycle by cycle.
TEST_P(SoundGaps, EvaluateWithTheirGapsShown) {
    const SoundCase& c = GetParam();
    sim::GeneratorOptions options;
    options.start = c.start;
    options.gaps = {{c.pauseStart, c.pause, c.setBack}};
    generate(c.hours, c.settings, options);

    for (const Periodic& p : kPeriodic) {
        SCOPED_TRACE(p.name);
        const PrepareResult r = run(p.prepare, p.resolution);
        EXPECT_EQ(r.status, PrepareStatus::Complete);
        EXPECT_GT(lst::ListNumItems(r.recordList), 0u);
    }
    const PrepareResult harmonics = run(viewer::PrepareHarmonicBuffer, 1.0);
    const auto rows = lst::ListItemsAs<HarmonicRecord>(harmonics.recordList);
    size_t markedRows = 0;
    int64_t breaks = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (marked(rows[i])) ++markedRows;
        if (i == 0) continue;
        const int64_t step = momentOf(rows[i].date, rows[i].time) - momentOf(rows[i - 1].date, rows[i - 1].time);
        if (step != 1) ++breaks;
    }
    const auto inputs = lst::ListItemsAs<IORecord>(run(viewer::PrepareIOBuffer, 0.2).recordList);
    // The window's cycles: five for each interval record after the first.
    const size_t cycles = static_cast<size_t>(records() - 1) * 5 + 1;
    // Off 50 Hz the records come more often than the clock's seconds, and a
    // gap's rows count its cycles a step each.
    const bool nominal = c.settings.empty();
    if (c.filled) {
        EXPECT_GE(markedRows, static_cast<size_t>(c.pause));
        if (nominal) {
            EXPECT_EQ(rows.size(), static_cast<size_t>(records() - 1) + markedRows);
        }
        if (nominal && c.setBack == 0) {
            EXPECT_EQ(breaks, 0) << "each row a second after the one before";
        }
        EXPECT_GE(inputs.size(), cycles + static_cast<size_t>(3 * c.pause));
    } else {
        EXPECT_EQ(markedRows, 0u);
        EXPECT_EQ(rows.size(), static_cast<size_t>(records()));
        EXPECT_EQ(breaks, 1) << "one step over the pause";
        EXPECT_EQ(inputs.size(), cycles);
    }
    input.analysisResolution = 600;
    ScriptedProgress progress;
    EXPECT_EQ(viewer::PrepareENBuffer(input, progress).status, viewer::ENPrepareStatus::Complete);
    EXPECT_TRUE(messages().empty()) << messages().front();
}

INSTANTIATE_TEST_SUITE_P(Recordings, SoundGaps, ::testing::ValuesIn(kSoundCases), kdtest::CaseName());

// The part files of one kind rewritten header by header; i counts the
// records over the parts.
void rewriteHeaders(const std::string& base, std::string_view ext, size_t recordSize,
                    const std::function<void(int64_t, kd::CycleHeader&)>& edit) {
    int64_t i = 0;
    for (int k = 0; fileio::FileExists(kd::numberedFile(base, k, ext)); ++k) {
        const std::string path = kd::numberedFile(base, k, ext);
        auto bytes = readBytes(path);
        for (size_t at = 0; at + recordSize <= bytes.size(); at += recordSize, ++i) {
            kd::CycleHeader h;
            ASSERT_TRUE(kd::decode(std::span<const uint8_t>(bytes.data() + at, recordSize), h));
            edit(i, h);
            kd::encode(h, bytes.data() + at);
        }
        writeBytes(path, bytes);
    }
}

int32_t dateAfter(int64_t days) {
    const clk::DateTime d = clk::fromEpochSeconds((clk::daysFromCivil(2024, 3, 4) + days) * 86400);
    return kd::makeDateWord(d.year, d.month, d.day);
}

struct Forgery {
    const char* name;
    std::function<void(int64_t, kd::CycleHeader&)> edit;
};

void PrintTo(const Forgery& f, std::ostream* os) { *os << f.name; }

void claimAll(int64_t i, kd::CycleHeader& h) { h.count = static_cast<float>(65535 * i % 65536); }

const Forgery kForgeries[] = {
    {"65535 cycles a record, dated 1970 and 2099 by turns",
     [](int64_t i, kd::CycleHeader& h) {
         claimAll(i, h);
         h.date = i % 2 == 0 ? kd::makeDateWord(1970, 1, 1) : kd::makeDateWord(2099, 12, 31);
     }},
    {"65535 cycles a record, a day a record",
     [](int64_t i, kd::CycleHeader& h) {
         claimAll(i, h);
         h.date = dateAfter(i);
     }},
    {"one record back-dated an hour, the next claiming the hour",
     [](int64_t i, kd::CycleHeader& h) {
         if (i == 100) h.time = viewer::AddTime(h.time, -3600);
         if (i > 100) h.count = static_cast<float>((static_cast<int64_t>(h.count) + 18000) % 65536);
     }},
};

struct ForgedGaps : GeneratedLogger, ::testing::WithParamInterface<Forgery> {
    // The working file's size and the rows of a preparation; -1 for no file.
    std::pair<long long, size_t> prepared(Preparation prepare, double resolution, const char* workingFile) {
        const PrepareResult r = run(prepare, resolution);
        EXPECT_EQ(r.status, PrepareStatus::Complete);
        return {fileSize(projectBase + workingFile), lst::ListNumItems(r.recordList)};
    }
    // The EN 50160 preparation's ten-minute records.
    size_t enBlocks() {
        input.analysisResolution = 600;
        ScriptedProgress progress;
        const viewer::ENPrepareResult r = viewer::PrepareENBuffer(input, progress);
        EXPECT_EQ(r.status, viewer::ENPrepareStatus::Complete);
        return lst::ListNumItems(r.recordList);
    }
};

// Each forgery in the interval records and in the frequency records ends
// with no more rows and no larger a working file than the recording it was
// made from: a few kilobytes never stand for millions of rows.
TEST_P(ForgedGaps, LeaveNoMoreThanTheSoundRecording) {
    generate(0.25, {}, {});
    struct Kind {
        const char* name;
        Preparation prepare;
        double resolution;
        const char* workingFile;
        std::string_view ext;
        size_t recordSize;
    };
    const Kind kinds[] = {
        {"harmonics", viewer::PrepareHarmonicBuffer, 1.0, "harm.tmp", kd::kIntervalExt, kd::kIntervalRecordSize},
        {"harmonics at 10 s", viewer::PrepareHarmonicBuffer, 10.0, "harm.tmp", kd::kIntervalExt,
         kd::kIntervalRecordSize},
        {"unbalance", viewer::PrepareUnbalanceBuffer, 1.0, "unb.tmp", kd::kIntervalExt, kd::kIntervalRecordSize},
        {"flicker", viewer::PrepareFlickerBuffer, 1.0, "flk.tmp", kd::kIntervalExt, kd::kIntervalRecordSize},
        {"inputs", viewer::PrepareIOBuffer, 0.2, "io.tmp", kd::kFrequencyExt, kd::kFrequencyRecordSize},
    };
    std::vector<std::pair<long long, size_t>> sound;
    for (const Kind& k : kinds) sound.push_back(prepared(k.prepare, k.resolution, k.workingFile));
    const size_t soundBlocks = enBlocks();
    rewriteHeaders(projectBase, kd::kIntervalExt, kd::kIntervalRecordSize, GetParam().edit);
    rewriteHeaders(projectBase, kd::kFrequencyExt, kd::kFrequencyRecordSize, GetParam().edit);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i].name);
        const auto forged = prepared(kinds[i].prepare, kinds[i].resolution, kinds[i].workingFile);
        EXPECT_GT(forged.first, 0);
        EXPECT_LE(forged.first, sound[i].first);
        EXPECT_LE(forged.second, sound[i].second);
    }
    EXPECT_EQ(enBlocks(), soundBlocks);
    EXPECT_TRUE(messages().empty()) << messages().front();
}

INSTANTIATE_TEST_SUITE_P(Forgeries, ForgedGaps, ::testing::ValuesIn(kForgeries), kdtest::CaseName());

}  // namespace
}  // namespace prep2test
