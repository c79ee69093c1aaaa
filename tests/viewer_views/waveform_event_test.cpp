// Waveform event files as records of the record list, and the waveform-event
// analysis loading the chosen file and naming its plot items.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/list/list.h"
#include "viewer/events/waveform_records.h"
#include "views_fixture.h"

namespace viewstest {
namespace {

using namespace viewer;

// Reads one record as float words, with the word count taken from the item size in bytes.
// Positions are one-based.
std::vector<float> recordWords(const lst::ListType& list, int position) {
    std::vector<float> words(lst::ListGetItemSize(list) / 4);
    EXPECT_EQ(lst::ListGetItem(list, words.data(), position), lst::LIST_OK);
    return words;
}

// Six channels over samples −100..399 give 500 records of 7 floats: the sample number, then one
// value per channel. Record 101 is sample 0, offset j = 100, so its channels read 100, 1100, …
// 5100.
TEST(WaveformRecords, OneRecordPerSampleFromChannelMajorSamples) {
    const lst::ListType list = waveformRecordList(waveformFile(6, -100, 399));
    ASSERT_TRUE(list);
    EXPECT_EQ(lst::ListNumItems(list), 500u);
    EXPECT_EQ(lst::ListGetItemSize(list), 7u * 4u);
    EXPECT_EQ(recordWords(list, 1), (std::vector<float>{-100, 0, 1000, 2000, 3000, 4000, 5000}));
    EXPECT_EQ(recordWords(list, 101), (std::vector<float>{0, 100, 1100, 2100, 3100, 4100, 5100}));
    EXPECT_EQ(recordWords(list, 500), (std::vector<float>{399, 499, 1499, 2499, 3499, 4499, 5499}));
}

TEST(WaveformRecords, ReadRefusesDamagedFiles) {
    kdtest::TempFolder tmp;
    const auto bytesOf = [](kd::WaveformEventFile f) { return kd::encode(f); };
    // Dropping the last 4 bytes removes exactly one float sample.
    std::vector<uint8_t> truncated = bytesOf(waveformFile(3, 0, 99));
    truncated.resize(truncated.size() - 4);
    kd::WaveformEventFile tooMany = waveformFile(3, 0, 9);
    // Seven channels with a matching 70 samples are still refused, because the count alone is over
    // the six a record can hold.
    tooMany.header.channelCount = 7;
    tooMany.samples.resize(70);
    kd::WaveformEventFile backwards = waveformFile(3, 0, 9);
    backwards.header.lastSample = -1;
    kd::WaveformEventFile noChannels = waveformFile(3, 0, 9);
    noChannels.header.channelCount = 0;
    kd::WaveformEventFile huge = waveformFile(3, 0, 9);
    // This range spans 2³² samples per channel, more than an int can count and far more than the
    // file's bytes.
    huge.header.firstSample = -2147483647 - 1;
    huge.header.lastSample = 2147483647;
    const auto sampledAt = [&](float fs) {
        kd::WaveformEventFile f = waveformFile(3, -5, 4);
        f.header.samplingFrequency = fs;
        return bytesOf(f);
    };

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        WaveformStatus status;
    } cases[] = {
        {"whole", bytesOf(waveformFile(3, -5, 4)), WaveformStatus::Loaded},
        {"trailing bytes",
         [&] {
             auto b = bytesOf(waveformFile(3, 0, 9));
             b.push_back(1);
             return b;
         }(),
         WaveformStatus::Damaged},
        {"short head", std::vector<uint8_t>(31, 0), WaveformStatus::Damaged},
        {"samples missing", truncated, WaveformStatus::Damaged},
        {"seven channels", bytesOf(tooMany), WaveformStatus::Damaged},
        {"last before first", bytesOf(backwards), WaveformStatus::Damaged},
        {"no channels", bytesOf(noChannels), WaveformStatus::Damaged},
        {"counts beyond the bytes", bytesOf(huge), WaveformStatus::Damaged},
        {"sampled at 0 Hz", sampledAt(0.0f), WaveformStatus::Loaded},
        {"sampled at 1 MHz", sampledAt(1e6f), WaveformStatus::Loaded},
        {"sampling frequency not a number", sampledAt(NAN), WaveformStatus::Damaged},
        {"sampling frequency infinite", sampledAt(INFINITY), WaveformStatus::Damaged},
        {"sampling frequency 3e38", sampledAt(3e38f), WaveformStatus::Damaged},
        {"sampling frequency negative", sampledAt(-1.0f), WaveformStatus::Damaged},
    };
    for (const auto& c : cases) {
        writeBytes(tmp.file("w.evn"), c.bytes);
        const WaveformLoad load = readWaveformEvent(tmp.file("w.evn"));
        EXPECT_EQ(load.status, c.status) << c.name;
        // A record list exists exactly when the status is Loaded.
        EXPECT_EQ(static_cast<bool>(load.records), c.status == WaveformStatus::Loaded) << c.name;
    }
    // A path with no file reports Missing rather than Damaged.
    EXPECT_EQ(readWaveformEvent(tmp.file("none.evn")).status, WaveformStatus::Missing);
}

// Writes two event files numbered 0 and 1 beside the generated project's header before opening it.
// File 0 has 3 channels of 20 samples and file 1 has 6 channels of 500.
class WaveformAnalysis : public ViewsTest {
protected:
    std::string header, base;

    void SetUp() override {
        header = generate(0.1, 1.0f);
        base = fileio::headerBaseName(header);
        writeBytes(kd::numberedFile(base, 0, ".evn"), kd::encode(waveformFile(3, -10, 9)));
        writeBytes(kd::numberedFile(base, 1, ".evn"), kd::encode(waveformFile(6, -100, 399)));
        open(header);
    }

    // Selects the waveform-event analysis and then the event file by its list index.
    void choose(int eventFile) {
        chooseKind(AnalysisWaveformEvents);
        ui::SetCtrlIndex(analysis(), analysispanel::kEventFiles, eventFile);
    }
};

// The project's waveformChannels chooses which names appear: 1 for voltages, 2 for currents, 3 for
// both and 0 for none. The plot item count stays 6 from the file either way.
TEST_F(WaveformAnalysis, ChosenFileBecomesTheRecordList) {
    const struct {
        int waveformChannels;
        std::vector<std::string> items;
    } cases[] = {
        {1, {"U1 / V", "U2 / V", "U3 / V"}},
        {2, {"I1 / A", "I2 / A", "I3 / A"}},
        {3, {"U1 / V", "U2 / V", "U3 / V", "I1 / A", "I2 / A", "I3 / A"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        state().project.waveformChannels = c.waveformChannels;
        choose(1);
        EXPECT_EQ(fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT), 0);
        // Named by the project, counted by the file.
        EXPECT_EQ(labels(mainPanel(), mainpanel::kPlotItems), c.items) << c.waveformChannels;
        std::vector<int> expected;
        for (size_t i = 0; i < c.items.size(); ++i) expected.push_back(static_cast<int>(i));
        // Item values run 0..n−1 in label order.
        EXPECT_EQ(values(mainPanel(), mainpanel::kPlotItems), expected);
        EXPECT_EQ(state().plotItems.plotItemCount, 6);
        EXPECT_EQ(state().plotItems.pointFrequency, 1);
        EXPECT_EQ(state().analysis.dataKind, -1);
        EXPECT_FLOAT_EQ(state().project.samplingFrequency, 10000.0f);
        EXPECT_EQ(lst::ListNumItems(state().analysis.recordList), 500u);
        EXPECT_EQ(recordWords(state().analysis.recordList, 1)[0], -100.0f);
    }
    EXPECT_TRUE(messages().empty());
    // Both entries show the same date and time because waveformFile writes one fixed header time
    // into every file.
    EXPECT_EQ(labels(analysis(), analysispanel::kEventFiles),
              (std::vector<std::string>{"04-03-2024 01:02:03  ?", "04-03-2024 01:02:03  ?"}));
}

TEST_F(WaveformAnalysis, MissingOrDamagedFileLeavesNoRecords) {
    state().project.waveformChannels = 1;
    choose(0);
    // The file is deleted after it was chosen, so the list still offers it while the read finds
    // nothing.
    fileio::DeleteFile(kd::numberedFile(base, 0, ".evn"));
    fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT);
    EXPECT_FALSE(state().analysis.recordList);
    EXPECT_TRUE(labels(mainPanel(), mainpanel::kPlotItems).empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Waveform events: The event file " + kd::numberedFile(base, 0, ".evn") + " is missing.");

    host.clear();
    writeBytes(kd::numberedFile(base, 0, ".evn"), kd::encode(waveformFile(3, -10, 9)));
    std::vector<uint8_t> cut = kd::encode(waveformFile(6, -100, 399));
    // Halving the bytes leaves the head intact but cuts away samples, so the file reads as
    // damaged.
    cut.resize(cut.size() / 2);
    writeBytes(kd::numberedFile(base, 1, ".evn"), cut);
    choose(1);
    fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT);
    EXPECT_FALSE(state().analysis.recordList);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Waveform events: The event file " +
                                                    kd::numberedFile(base, 1, ".evn") + " is damaged."}));

    // A sampling frequency no recording writes never reaches the plots.
    host.clear();
    kd::WaveformEventFile fast = waveformFile(6, -100, 399);
    fast.header.samplingFrequency = 3e38f;
    writeBytes(kd::numberedFile(base, 1, ".evn"), kd::encode(fast));
    choose(1);
    fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT);
    EXPECT_FALSE(state().analysis.recordList);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Waveform events: The event file " +
                                                    kd::numberedFile(base, 1, ".evn") + " is damaged."}));
}

}  // namespace
}  // namespace viewstest
