// The EN 50160 preparation over hand-made part files, and the protocol's
// verdicts on what it prepares.
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "tests/viewer_eval/eval_fixture.h"
#include "viewer/en50160/en_preparation.h"
#include "viewer/en50160/en_protocol.h"
#include "viewer/en50160/en_record.h"
#include "viewer/prepare/missing_value.h"

namespace {

using evaltest::Recording;
using viewer::ENKey;
using viewer::ENPrepareStatus;
using viewer::ENRecord;

struct PrepareTest : evaltest::EvalTest {
    viewer::PrepareInput input;
    evaltest::ScriptedProgress progress;

    void record(const Recording& rec, const std::vector<int32_t>& parts) {
        input.projectPath = header;
        input.storageInterval = rec.storageInterval;
        input.flickerInterval = rec.flickerInterval;
        input.analysisResolution = 600;
        input.recordsPerFile = evaltest::writeRecording(base, rec, parts);
        int32_t n = 0;
        for (int32_t c : parts) n += c;
        input.rangeStart = 0;
        input.rangeEnd = n - 1;
    }
    viewer::ENPrepareResult prepare() { return viewer::PrepareENBuffer(input, progress); }
    static std::vector<ENRecord> items(const viewer::ENPrepareResult& r) {
        const auto span = lst::ListItemsAs<ENRecord>(r.recordList);
        return {span.begin(), span.end()};
    }
    std::vector<ENRecord> workingFile() const {
        const auto bytes = evaltest::readBytes(base + "en.tmp");
        std::vector<ENRecord> out(bytes.size() / viewer::kENRecordSize);
        for (size_t i = 0; i < out.size(); ++i) viewer::decode(bytes.data() + i * viewer::kENRecordSize, out[i]);
        return out;
    }
};

double quadraticMean(const std::vector<double>& xs) {
    double s = 0;
    for (double x : xs) s += x * x;
    return std::sqrt(s / static_cast<double>(xs.size()));
}

// 101 one-minute records: the first block closes after 11 records (its first
// brings no elapsed seconds), the others after 10; the frequency groups fill
// all ten, the first slot of the window holding 51 cycles, the others 50.
TEST_F(PrepareTest, TenMinuteBlocksWithTheirFrequencies) {
    Recording rec;
    rec.values = [](int64_t r, kd::IntervalRecord& ir) {
        for (int p = 0; p < 3; ++p) ir.values.v[kd::kVoltageRms + p] = 100.0f + static_cast<float>(r);
    };
    rec.frequency = [](int64_t c) { return 50.0f + 0.001f * static_cast<float>(c); };
    record(rec, {101});
    const auto r = prepare();
    ASSERT_EQ(r.status, ENPrepareStatus::Complete);
    const auto list = items(r);
    ASSERT_EQ(list.size(), 10u);
    EXPECT_TRUE(r.workingFileWritten);
    EXPECT_EQ(progress.titles, (std::vector<std::string>{viewer::kENMeasuredTitle, viewer::kENFrequencyTitle}));

    std::vector<double> first, second;
    for (int i = 0; i <= 10; ++i) first.push_back(100 + i);
    for (int i = 11; i <= 20; ++i) second.push_back(100 + i);
    EXPECT_NEAR(list[0].U[0], quadraticMean(first), 1e-3);
    EXPECT_NEAR(list[1].U[0], quadraticMean(second), 1e-3);
    EXPECT_EQ(list[0].time, evaltest::timeOf(600));
    EXPECT_EQ(list[9].time, evaltest::timeOf(6000));
    EXPECT_NEAR(list[0].unbalance, 0.0f, 1e-3);  // the analyzer's phase order is balanced
    EXPECT_FLOAT_EQ(list[0].Plt[2], 0.5f);

    auto slotMean = [](double a, double b) { return 50.0 + 0.001 * (a + b) / 2.0; };
    EXPECT_NEAR(list[0].freq[0][0], slotMean(0, 50), 1e-4);
    EXPECT_NEAR(list[0].freq[2][1], slotMean(51, 100), 1e-4);
    EXPECT_NEAR(list[1].freq[1][0], slotMean(3001, 3050), 1e-4);

    const auto file = workingFile();
    ASSERT_EQ(file.size(), list.size());
    EXPECT_EQ(std::memcmp(file.data(), list.data(), file.size() * sizeof(ENRecord)), 0);
}

// At 600 s every record closes a block of its own; the frequencies of the
// window's first slot carry one cycle more, so the last block finds no group
// and is dropped from the list as from the working file.
TEST_F(PrepareTest, StorageIntervalOf600sAndTheDroppedLastBlock) {
    Recording rec;
    rec.storageInterval = 600;
    rec.values = [](int64_t r, kd::IntervalRecord& ir) {
        ir.values.v[kd::kVoltageRms + 1] = 220.0f + static_cast<float>(r);
    };
    record(rec, {4});
    const auto r = prepare();
    ASSERT_EQ(r.status, ENPrepareStatus::Complete);
    EXPECT_EQ(r.blocks, 4u);
    EXPECT_EQ(r.filled, 3u);
    const auto list = items(r);
    ASSERT_EQ(list.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(list[static_cast<size_t>(i)].U[1], 220.0f + static_cast<float>(i));
    EXPECT_EQ(workingFile().size(), 3u);
}

// Hand-made interval records: one minute apart unless a gap is given.
struct Minute {
    int64_t second;
    int64_t count;
    int32_t fsta;
    float u;
};

void writeMinutes(const std::string& base, const std::vector<Minute>& minutes, int64_t frequencyCycles) {
    std::vector<uint8_t> bytes;
    for (const Minute& m : minutes) {
        kd::IntervalRecord r;
        evaltest::healthyValues(r);
        r.header.date = evaltest::dateOf(m.second);
        r.header.time = evaltest::timeOf(m.second);
        r.header.count = static_cast<float>(m.count % 65536);
        r.header.fsta = m.fsta;
        r.header.fstr = 599 - static_cast<int32_t>(m.second % 600);
        for (int p = 0; p < 3; ++p) r.values.v[kd::kVoltageRms + p] = m.u;
        const auto b = kd::toBytes(r);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    evaltest::writeBytes(kd::numberedFile(base, 0, kd::kIntervalExt), bytes);
    std::vector<uint8_t> f;
    for (int64_t c = 0; c < frequencyCycles; ++c) {
        kd::FrequencyRecord fr;
        fr.header.count = static_cast<float>(c % 65536);
        fr.header.fstr = 599 - static_cast<int32_t>((c / 5) % 600);
        fr.frequency = 50.0f;
        const auto b = kd::toBytes(fr);
        f.insert(f.end(), b.begin(), b.end());
    }
    evaltest::writeBytes(kd::numberedFile(base, 0, kd::kFrequencyExt), f);
}

// A logger record after a gap enters the block once per missed step; the
// cycle counter's wrap is one step; a repeated counter is skipped whatever
// its status, without moving the countdown.
TEST_F(PrepareTest, StepsOfGapsWrapsAndRepeats) {
    struct Case {
        const char* name;
        int32_t fsta;
        bool repeat;
        double expected;
    };
    const Case cases[] = {
        {"logger gap counts three steps", 30, false, std::sqrt((8 * 200.0 * 200 + 3 * 300.0 * 300) / 11)},
        {"analyzer record counts one", 2, false, std::sqrt((8 * 200.0 * 200 + 300.0 * 300) / 9)},
        {"repeat skipped", 30, true, std::sqrt((8 * 200.0 * 200 + 3 * 300.0 * 300) / 11)},
    };
    for (const Case& c : cases) {
        // counts wrap between the first records; record 5 follows two missed minutes
        std::vector<Minute> m;
        const int64_t start = 65536 - 400;
        for (int i = 0; i <= 4; ++i) m.push_back({60 * i, start + 300 * i, c.fsta, 200});
        if (c.repeat) m.push_back({240, start + 1200, c.fsta, 999});
        m.push_back({420, start + 2100, c.fsta, 300});
        for (int i = 8; i <= 10; ++i) m.push_back({60 * i, start + 300 * i, c.fsta, 200});
        // two more minutes carry the frequency window past its first group
        for (int i = 11; i <= 12; ++i) m.push_back({60 * i, start + 300 * i, c.fsta, 200});
        writeMinutes(base, m, 4000);
        input = {};
        input.projectPath = header;
        input.storageInterval = 60;
        input.flickerInterval = 600;
        input.recordsPerFile = {static_cast<int32_t>(m.size())};
        input.rangeEnd = static_cast<int32_t>(m.size()) - 1;
        const auto r = prepare();
        ASSERT_EQ(r.status, ENPrepareStatus::Complete) << c.name;
        const auto list = items(r);
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_NEAR(list[0].U[2], c.expected, 1e-3) << c.name;
        EXPECT_EQ(list[0].time, evaltest::timeOf(600)) << c.name;
    }
}

using HeaderEdit = std::function<void(int64_t, kd::CycleHeader&)>;

// The headers of the first part file of a kind rewritten record by record.
void rewriteHeaders(const std::string& base, std::string_view ext, size_t recordSize, const HeaderEdit& edit) {
    const std::string path = kd::numberedFile(base, 0, ext);
    auto bytes = evaltest::readBytes(path);
    int64_t i = 0;
    for (size_t at = 0; at + recordSize <= bytes.size(); at += recordSize, ++i) {
        kd::CycleHeader h;
        ASSERT_TRUE(kd::decode(std::span<const uint8_t>(bytes.data() + at, recordSize), h));
        edit(i, h);
        kd::encode(h, bytes.data() + at);
    }
    evaltest::writeBytes(path, bytes);
}

// The frequency records' counter and countdown words rewritten record by record.
void rewriteFrequencyHeaders(const std::string& base, const HeaderEdit& edit) {
    rewriteHeaders(base, kd::kFrequencyExt, kd::kFrequencyRecordSize, edit);
}

// Counters that claim 65535 cycles a record, with dates that alternate
// between 1970 and 2099 or leap a day a record, count one step a record in
// either pass: the blocks and frequencies are those of the sound recording,
// and so is the working file's size. Without the rule 2700 frequency records
// ran 177 million steps.
TEST_F(PrepareTest, ForgedCountersAndDatesCountOneStepARecordInEitherPass) {
    struct Forgery {
        const char* name;
        std::function<void(int64_t, kd::CycleHeader&)> edit;
    };
    const auto claim = [](int64_t i, kd::CycleHeader& h) {
        h.fsta = 30;
        h.count = static_cast<float>(65535 * i % 65536);
    };
    const Forgery forgeries[] = {
        {"counters", claim},
        {"counters, dates 1970 and 2099 by turns",
         [&](int64_t i, kd::CycleHeader& h) {
             claim(i, h);
             h.date = i % 2 == 0 ? kd::makeDateWord(1970, 1, 1) : kd::makeDateWord(2099, 12, 31);
         }},
        {"counters, a day a record", [&](int64_t i, kd::CycleHeader& h) {
             claim(i, h);
             const clk::DateTime d = clk::fromEpochSeconds(clk::daysFromCivil(2024, 3, 5) * 86400 + i * 86400);
             h.date = kd::makeDateWord(d.year, d.month, d.day);
         }}};
    struct Kind {
        const char* name;
        std::string_view ext;
        size_t recordSize;
    };
    const Kind kinds[] = {{"frequency records", kd::kFrequencyExt, kd::kFrequencyRecordSize},
                          {"interval records", kd::kIntervalExt, kd::kIntervalRecordSize}};
    Recording rec;
    rec.storageInterval = 1;
    rec.frequency = [](int64_t c) { return 50.0f + 0.001f * static_cast<float>(c % 97); };
    record(rec, {1800});
    const auto sound = prepare();
    ASSERT_EQ(sound.status, ENPrepareStatus::Complete);
    const auto soundItems = items(sound);
    ASSERT_EQ(soundItems.size(), 2u) << "the third block is not complete";
    const long long soundBytes = kdtest::fileSize(base + "en.tmp");
    for (const Kind& k : kinds) {
        for (const Forgery& f : forgeries) {
            SCOPED_TRACE(testing::Message() << k.name << ", " << f.name);
            record(rec, {1800});
            rewriteHeaders(base, k.ext, k.recordSize, f.edit);
            const auto r = prepare();
            ASSERT_EQ(r.status, ENPrepareStatus::Complete);
            const auto list = items(r);
            ASSERT_EQ(list.size(), soundItems.size());
            for (size_t b = 0; b < list.size(); ++b)
                EXPECT_EQ(std::memcmp(list[b].freq, soundItems[b].freq, sizeof list[b].freq), 0) << "block " << b;
            EXPECT_EQ(kdtest::fileSize(base + "en.tmp"), soundBytes);
        }
    }
    EXPECT_TRUE(messages().empty()) << messages().front();
}

// A counter word that no analyzer writes counts as one cycle in the frequency
// pass, as in every other pass: the groups are those of a counter that grows by
// one. Without that bound a counter growing by 1e8 a record ran for ever.
TEST_F(PrepareTest, FrequencyCountersNoAnalyzerWritesCountOneCycle) {
    struct Case {
        const char* name;
        std::function<float(int64_t)> count;
    };
    const Case cases[] = {
        {"growing by 1e8", [](int64_t i) { return 1e8f * static_cast<float>(i); }},
        {"alternating 0 and 4e9", [](int64_t i) { return i % 2 == 0 ? 0.0f : 4e9f; }},
        {"not a number", [](int64_t i) { return i == 0 ? 0.0f : NAN; }},
        {"infinite", [](int64_t i) { return i % 2 == 0 ? INFINITY : -INFINITY; }},
    };
    Recording rec;
    rec.frequency = [](int64_t c) { return 50.0f + 0.001f * static_cast<float>(c % 97); };
    record(rec, {11});
    const auto clean = items(prepare());
    ASSERT_EQ(clean.size(), 1u);
    for (const Case& c : cases) {
        record(rec, {11});
        rewriteFrequencyHeaders(base, [&](int64_t i, kd::CycleHeader& h) { h.count = c.count(i); });
        const auto r = prepare();
        ASSERT_EQ(r.status, ENPrepareStatus::Complete) << c.name;
        const auto list = items(r);
        ASSERT_EQ(list.size(), 1u) << c.name;
        EXPECT_EQ(std::memcmp(list[0].freq, clean[0].freq, sizeof clean[0].freq), 0) << c.name;
    }
}

// Countdown words far apart (their difference beyond 32 bits) give elapsed
// seconds held at the ends of the range: every slot's seconds cancel out,
// no group of sixty fills and the preparation says so.
TEST_F(PrepareTest, CountdownWordsFarApartEndWithoutFrequencies) {
    Recording rec;
    record(rec, {11});
    rewriteFrequencyHeaders(base, [](int64_t i, kd::CycleHeader& h) { h.fstr = i % 2 == 0 ? INT32_MAX : INT32_MIN; });
    const auto r = prepare();
    EXPECT_EQ(r.status, ENPrepareStatus::NoFrequencies);
    EXPECT_EQ(messages().back(),
              "No frequency values saved: The frequency values of the window do not fill a ten-minute block.");
}

TEST_F(PrepareTest, MissingValuesNeverReachTheHarmonicsOrThd) {
    Recording rec;
    rec.values = [](int64_t r, kd::IntervalRecord& ir) {
        float* v = ir.values.v;
        if (r == 3) v[kd::kVoltageRms] = viewer::MissingValueMarker();
        if (r <= 10) v[kd::kVoltageThd + 1] = viewer::MissingValueMarker();  // the whole first block
        if (r == 10) v[kd::kFlicker + 2] = viewer::MissingValueMarker();     // the closing record
        if (r == 12) v[kd::harmonicIndex(kd::kVoltageHarmonics, 1, 3)] = NAN;
    };
    record(rec, {31});
    const auto list = items(prepare());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_FLOAT_EQ(list[0].U[0], 230.0f);
    EXPECT_EQ(list[0].Uthd[1], 0.0f);
    EXPECT_EQ(list[0].Plt[2], 0.0f);
    EXPECT_FLOAT_EQ(list[1].Uharm[0][2], 0.23f);
}

TEST_F(PrepareTest, RefusalsAndCancel) {
    Recording rec;
    record(rec, {31});
    evaltest::writeBytes(base + "en.tmp", {1, 2, 3});

    fileio::DeleteFile(kd::numberedFile(base, 0, kd::kFrequencyExt));
    EXPECT_EQ(prepare().result(), -1);
    EXPECT_EQ(messages().back(), "No frequency values saved: This kind of analysis is not available.");
    EXPECT_EQ(evaltest::readBytes(base + "en.tmp").size(), 3u);  // untouched

    record(rec, {9});  // eight minutes
    auto r = prepare();
    EXPECT_EQ(r.status, ENPrepareStatus::NoBlocks);
    EXPECT_EQ(messages().back(), "Not enough data: The window holds no complete ten-minute block.");
    EXPECT_FALSE(fileio::FileExists(base + "en.tmp"));

    record(rec, {31});
    progress = evaltest::ScriptedProgress(5);
    r = prepare();
    EXPECT_EQ(r.status, ENPrepareStatus::Cancelled);
    EXPECT_EQ(messages().back(), "Cancel formating: The process is stopped");
    EXPECT_FALSE(fileio::FileExists(base + "en.tmp"));
    EXPECT_FALSE(fileio::FileExists(base + "en.tmp.part"));
    EXPECT_EQ(progress.closed, 1);
}

// The protocol's verdicts on generated recordings: a healthy supply passes
// everything; each fault fails exactly its criterion.
TEST_F(PrepareTest, VerdictsOfGeneratedRecordings) {
    using F = std::function<void(int64_t, kd::IntervalRecord&)>;
    struct Scenario {
        const char* name;
        F values;
        std::function<float(int64_t)> frequency;
        std::set<std::pair<ENKey, int>> failing;  // rows and phases
    };
    const float tenDegrees = static_cast<float>(std::numbers::pi / 18);
    const Scenario scenarios[] = {
        {"healthy", nullptr, nullptr, {}},
        {"frequency", nullptr, [](int64_t c) { return (c / 5) % 100 < 10 ? 49.0f : 50.0f; }, {{ENKey::Frequency, -1}}},
        {"frequency wide band",
         nullptr,
         [](int64_t c) { return c / 5 >= 100 && c / 5 < 120 ? 47.0f : 50.0f; },
         {{ENKey::FrequencyWide, -1}}},
        {"slow voltage",
         [](int64_t, kd::IntervalRecord& r) {
             for (int p = 0; p < 3; ++p) r.values.v[p] = 200.0f;
         },
         nullptr,
         {{ENKey::SlowVoltage, 0}, {ENKey::SlowVoltage, 1}, {ENKey::SlowVoltage, 2}}},
        {"flicker",
         [](int64_t, kd::IntervalRecord& r) { r.values.v[kd::kFlicker + 2] = 1.5f; },
         nullptr,
         {{ENKey::Flicker, 2}}},
        {"unbalance",
         [&](int64_t, kd::IntervalRecord& r) { r.values.v[kd::kVoltageAngle + 1] += tenDegrees; },
         nullptr,
         {{ENKey::Unbalance, -1}}},
        {"thd", [](int64_t, kd::IntervalRecord& r) { r.values.v[kd::kVoltageThd] = 9.0f; }, nullptr, {{ENKey::Thd, 0}}},
        {"fifth harmonic",
         [](int64_t, kd::IntervalRecord& r) { r.values.v[kd::harmonicIndex(kd::kVoltageHarmonics, 1, 5)] = 15.0f; },
         nullptr,
         {{ENKey::Harmonics, 0}}},
    };
    for (const Scenario& s : scenarios) {
        Recording rec;
        rec.values = s.values;
        rec.frequency = s.frequency;
        record(rec, {61, 40});  // an hour and forty minutes in two parts
        const auto r = prepare();
        ASSERT_EQ(r.status, ENPrepareStatus::Complete) << s.name;
        const auto list = items(r);
        ASSERT_EQ(list.size(), 10u) << s.name;
        viewer::ENProtocolInput in;
        in.records = list;
        in.referenceVoltage = 230;
        in.projectPath = header;
        const auto p = viewer::CalculateENFromBuffer(in);
        std::set<std::pair<ENKey, int>> failing;
        for (const auto& v : p.verdicts)
            if (!v.pass) failing.insert({v.key, v.phase});
        EXPECT_EQ(failing, s.failing) << s.name;
        if (std::string(s.name) == "fifth harmonic") {
            EXPECT_EQ(p.harmonicFailed[4], 1);
            EXPECT_EQ(p.harmonicFailed[3], 0);
        }
    }
}

}  // namespace
