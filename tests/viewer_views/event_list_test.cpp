// The rows of the event lists read from hand-made event files: which files,
// their numbering, the descriptions and durations, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "viewer/events/event_list.h"
#include "views_fixture.h"

namespace viewstest {
namespace {

using viewer::EventListInput;
using viewer::EventRow;

class EventList : public ::testing::Test {
protected:
    kdtest::TempFolder tmp;
    std::string base = tmp.file("grid_0");
    std::vector<kd::TriggerCondition> rms = {{0, 0, 253.0}, {4, 1, 0.5}};
    std::vector<kd::TriggerCondition> sampling = {{8, 1, 49.5}};

    EventListInput input(int mode, int eventFileKind = 1, int signalling = 0) {
        EventListInput in;
        in.headerPath = base + ".hdr";
        in.mode = mode;
        in.eventFileKind = eventFileKind;
        in.signallingEvents = signalling;
        in.rmsTriggers = rms;
        in.samplingTriggers = sampling;
        in.samplingInputMask = 0x5;
        return in;
    }

    std::string file(int n, const char* ext) { return kd::numberedFile(base, n, ext); }

    // Writes `records` identical interval records to file n; the third time field is 30 + n, so
    // file 0's row shows 10:20:30 and file 1's shows 10:20:31, which is how the tests tell the
    // files apart.
    void rmsFile(int n, float id, int records = 1) {
        writeBytes(file(n, ".ev"), recordBytes(std::vector<kd::IntervalRecord>(static_cast<size_t>(records),
                                                                               intervalRecord(10, 20, 30 + n, id))));
    }

    // Keeps only each row's number, so a test can check which files produced rows without
    // comparing labels.
    static std::vector<int> numbers(const std::vector<EventRow>& rows) {
        std::vector<int> out;
        for (const EventRow& r : rows) out.push_back(r.number);
        return out;
    }
};

// Number 2 has no file, so listing stops there and file 3 never shows. Ten records give 2.00 sec
// and three give 0.60 sec, which is 0.2 s a record. Mode -1 looks for .evn files, and none were
// written.
TEST_F(EventList, RmsRowsStopAtTheFirstMissingNumber) {
    rmsFile(0, 0, 10);
    rmsFile(1, 1, 3);
    rmsFile(3, 0);
    const std::vector<EventRow> rows = viewer::listEventRows(input(1));
    EXPECT_EQ(numbers(rows), (std::vector<int>{0, 1}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].label, "04-03-2024 10:20:30  Utrms1>253.000000 V   2.00 sec");
    EXPECT_EQ(rows[1].label, "04-03-2024 10:20:31  Itrms1<0.500000 A   0.60 sec");
    EXPECT_TRUE(viewer::listEventRows(input(-1)).empty());  // no waveform files
}

// Each case rewrites file 0 with a single record, so every label ends in 0.20 sec. The id picks
// the description: 1.9 is cut to 1 and gives the second rms trigger, and the negative id gives
// per-input text.
TEST_F(EventList, RmsDescriptions) {
    const struct {
        float id;
        std::string description;
    } cases[] = {
        {1.9f, "Itrms1<0.500000 A"},                  // cut to an integer
        {-7.0f, "         Input 0         Input 2"},  // inputs 0-2 fired, input 1 not in the mask
        {5.0f, "?"},                                  // beyond the table
        {std::numeric_limits<float>::quiet_NaN(), "?"},
        {3e9f, "?"},
    };
    // Only input 1's column is blank, because the mask 0x5 set up by input() covers inputs 0 and
    // 2.
    for (const auto& c : cases) {
        rmsFile(0, c.id);
        const std::vector<EventRow> rows = viewer::listEventRows(input(1));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].label, "04-03-2024 10:20:30  " + c.description + "   0.20 sec") << c.id;
    }
}

// 1196 bytes make one record, so 11960 bytes are ten records and give 2.0 s. The extra 598 bytes
// are half a record and add 0.1 s.
TEST_F(EventList, DurationOfTheFileSize) {
    EXPECT_FLOAT_EQ(viewer::rmsEventSeconds(11960), 2.0f);
    EXPECT_FLOAT_EQ(viewer::rmsEventSeconds(1196), 0.2f);
    // A torn last record counts by its bytes, as the row's duration does.
    EXPECT_NEAR(viewer::rmsEventSeconds(1196 + 598), 0.3f, 1e-6f);
}

// Mode -1 always reads .evn. Any other mode reads .evf when signalling is on or eventFileKind is
// 0, and .ev otherwise; mode 7 behaves like mode 1.
TEST_F(EventList, WhichFilesAListShows) {
    const struct {
        int mode, eventFileKind, signalling;
        const char* ext;
    } cases[] = {
        {-1, 1, 0, ".evn"}, {-1, 0, 1, ".evn"}, {1, 1, 1, ".evf"},
        {1, 0, 0, ".evf"},  {1, 1, 0, ".ev"},   {7, 1, 0, ".ev"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(viewer::eventFileName(input(c.mode, c.eventFileKind, c.signalling), 4), file(4, c.ext))
            << c.mode << " " << c.eventFileKind << " " << c.signalling;
}

// Waveform rows carry no duration. The second file's row lists only input 0, because input 1 is
// outside the mask.
TEST_F(EventList, WaveformRows) {
    writeBytes(file(0, ".evn"), kd::encode(waveformFile(3, -10, 9, 0)));
    writeBytes(file(1, ".evn"), kd::encode(waveformFile(6, -10, 9, -3)));
    const std::vector<EventRow> rows = viewer::listEventRows(input(-1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].label, "04-03-2024 01:02:03  f<49.500000 Hz");
    EXPECT_EQ(rows[1].label, "04-03-2024 01:02:03           Input 0");  // input 1 is not in the mask
}

// A signalling row is the date as day-month-year, the time and two spaces, with an empty
// description.
TEST_F(EventList, SignallingRowsHaveNoDescription) {
    kd::SignallingRecord r;
    r.header.date = kd::makeDateWord(2024, 3, 5);
    r.header.time = kd::makeTimeWord(23, 59, 58);
    writeBytes(file(0, ".evf"), kd::toBytes(r));
    const std::vector<EventRow> rows = viewer::listEventRows(input(1, 1, 1));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "05-03-2024 23:59:58  ");
}

// A damaged file drops only its own row, so listing goes on to number 2. A missing number ends the
// list, as shown in RmsRowsStopAtTheFirstMissingNumber.
TEST_F(EventList, DamagedFilesGetNoRowAndTheNextOnesAreListed) {
    rmsFile(0, 0);
    // 1195 bytes is one byte short of the 1196-byte record.
    writeBytes(file(1, ".ev"), std::vector<uint8_t>(1195, 0));  // shorter than one record
    rmsFile(2, 1);
    EXPECT_EQ(numbers(viewer::listEventRows(input(1))), (std::vector<int>{0, 2}));

    writeBytes(file(0, ".evn"), std::vector<uint8_t>(15, 0));  // a head cut short
    writeBytes(file(1, ".evn"), kd::encode(waveformFile(3, 0, 9)));
    EXPECT_EQ(numbers(viewer::listEventRows(input(-1))), (std::vector<int>{1}));

    // input(1, 0) reads .evf files, so the .ev files written above are not read here.
    writeBytes(file(0, ".evf"), std::vector<uint8_t>(91, 0));
    EXPECT_TRUE(viewer::listEventRows(input(1, 0)).empty());
}

}  // namespace
}  // namespace viewstest
