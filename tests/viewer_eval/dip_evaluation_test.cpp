// The dips table, scatter points, report file and event view over hand-made
// dip and swell files.
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fileio/fileio.h"
#include "tests/viewer_eval/eval_fixture.h"
#include "viewer/dips/dip_evaluation.h"
#include "viewer/dips/dip_swell_file.h"
#include "viewer/dips/dip_view.h"

namespace {

using viewer::Triplet;

// Writes event files in the layout the detection writes, so that the table and the event view can
// be tested with chosen values.
struct DipEvaluationTest : evaltest::EvalTest {
    // An event file: history 100 x `before`, then the events, then `after`.
    void writeEvent(int n, bool isDip, int halfWaveNumber, const std::vector<Triplet>& events, float un = 230.0f,
                    Triplet before = {{230, 230, 230}}, Triplet after = {{229, 229, 229}}) {
        viewer::DipSwellHead h;
        h.referenceVoltage = un;
        h.dipThreshold = 90.0f;
        h.date = evaltest::dateOf(0);
        h.time = evaltest::timeOf(3723);
        h.halfWaveNumber = halfWaveNumber;
        h.duration = 10.0f * static_cast<float>(events.size());
        std::vector<uint8_t> bytes(viewer::kDipSwellHeadSize);
        viewer::encode(h, bytes.data());
        auto put = [&](const Triplet& t) {
            uint8_t b[12];
            viewer::encode(t, b);
            bytes.insert(bytes.end(), b, b + 12);
        };
        for (int i = 0; i < 99; ++i) put(before);
        // The 100th history triplet repeats the event's first, as in the files the detection
        // keeps.
        put(events.front());
        for (const auto& t : events) put(t);
        put(after);
        evaltest::writeBytes(viewer::DipSwellFileName(base, n, isDip), bytes);
    }
};

TEST_F(DipEvaluationTest, RowsPointsAndReport) {
    writeEvent(0, true, 0,
               {{{200, 190, 220}},
                {{180, 161, 200}},
                {{190, 170, 205}},
                {{200, 200, 200}},
                {{205, 205, 205}},
                {{206, 206, 206}}});
    writeEvent(1, true, 5, {{{100, 230, 230}}, {{100, 230, 230}}, {{150, 230, 230}}});
    writeEvent(0, false, 99, {{{240, 253, 240}}, {{240, 252, 240}}});
    const auto e = viewer::AnalyseDips(header);
    ASSERT_EQ(e.rows.size(), 3u);
    // The residual is the lowest value over all phases and events: 161 / 230 = 70 % and 100 / 230
    // = 43.48 %; for a swell it is the highest, 253 / 230 = 110 %.
    EXPECT_FLOAT_EQ(e.rows[0].residual, 70.0f);
    EXPECT_FLOAT_EQ(e.rows[2].residual, 110.0f);
    ASSERT_EQ(e.dipPoints.size(), 2u);
    // x is the duration in seconds (60 ms = 0.06) and y the residual less 100 %: 70 - 100 = -30
    // and 110 - 100 = 10.
    EXPECT_NEAR(e.dipPoints[0].x, 0.06, 1e-9);
    EXPECT_NEAR(e.dipPoints[0].y, -30.0, 1e-4);
    ASSERT_EQ(e.swellPoints.size(), 1u);
    EXPECT_NEAR(e.swellPoints[0].y, 10.0, 1e-4);
    EXPECT_EQ(e.referenceVoltage, 230.0f);
    EXPECT_EQ(e.dipThreshold, 90.0f);
    EXPECT_TRUE(messages().empty());

    // The listed time adds 10 ms per half-wave number to the head's time: number 5 gives :050 and
    // number 99 gives :990.
    EXPECT_EQ(e.rows[1].mainListLabel(), "Voltage dip: 05-03-2024 01:02:03:050 Depth 43.48 % Duration 30.0 ms");
    EXPECT_EQ(e.rows[2].mainListLabel(), "Voltage swell: 05-03-2024 01:02:03:990 Depth: 110.00 % Duration: 20.0 ms");
    // The width argument moves the escape-code columns: 477 places the date at 60, and 240 places
    // it at 30.
    EXPECT_EQ(e.rows[0].dipsPanelLabel(477),
              "dip\033p60l05-03-2024\033p150l01:02:03:000\033p260l70.00 %\033p350l60.0 ms");
    EXPECT_EQ(e.rows[2].dipsPanelLabel(240).substr(0, 12), "swell\033p30l05");

    // The report is tab-separated with CRLF line ends, with dips by number and then swells.
    const auto report = evaltest::readBytes(tmp.file("site_1_2.tmp"));
    EXPECT_EQ(std::string(report.begin(), report.end()),
              "Kind\tDate\tTime\tResidual voltage\tDuration\r\n"
              "dip\t05-03-2024\t01:02:03:000\t70.000000 %\t60.000000 ms\r\n"
              "dip\t05-03-2024\t01:02:03:050\t43.478260 %\t30.000000 ms\r\n"
              "swell\t05-03-2024\t01:02:03:990\t110.000000 %\t20.000000 ms\r\n");
}

TEST_F(DipEvaluationTest, KindsWithoutFilesAreReported) {
    writeEvent(0, true, 0, {{{180, 230, 230}}, {{180, 230, 230}}, {{180, 230, 230}}});
    // A kind without files adds a message and leaves the other kind's rows.
    auto e = viewer::AnalyseDips(header);
    EXPECT_EQ(e.rows.size(), 1u);
    EXPECT_EQ(messages(), std::vector<std::string>{"Analysis of voltage swells: There was no swell detected"});
    fileio::DeleteFile(viewer::DipFileName(base, 0));
    // With neither kind present, the reference reads as false and the report keeps only its
    // header.
    e = viewer::AnalyseDips(header);
    EXPECT_TRUE(e.rows.empty());
    EXPECT_FALSE(e.referenceVoltage);
    EXPECT_EQ(messages().at(1), "Analysis of voltage dips: There was no dip detected");
    const auto report = evaltest::readBytes(tmp.file("site_1_2.tmp"));
    EXPECT_EQ(std::string(report.begin(), report.end()), "Kind\tDate\tTime\tResidual voltage\tDuration\r\n");
}

// A file cut short ends its kind, so that row k stays point k; a file whose Un
// is 0 gives no residual instead of a division by zero.
TEST_F(DipEvaluationTest, DamagedFiles) {
    writeEvent(0, true, 0, {{{180, 230, 230}}, {{180, 230, 230}}, {{180, 230, 230}}}, 0.0f);
    writeEvent(1, true, 0, {{{180, 230, 230}}, {{180, 230, 230}}, {{180, 230, 230}}});
    auto bytes = evaltest::readBytes(viewer::DipFileName(base, 1));
    // 1224 bytes hold the head and 100 history triplets; one more triplet leaves the file short of
    // its events and trailing triplet.
    bytes.resize(1224 + 12);
    evaltest::writeBytes(viewer::DipFileName(base, 1), bytes);
    // Dip 2 is intact, but reading has already stopped at dip 1.
    writeEvent(2, true, 0, {{{180, 230, 230}}, {{180, 230, 230}}, {{180, 230, 230}}});
    const auto e = viewer::AnalyseDips(header);
    ASSERT_EQ(e.rows.size(), 1u);
    EXPECT_TRUE(std::isnan(e.rows[0].residual));
    // The number of the file that stopped the reading.
    EXPECT_EQ(e.unreadableDip, 1);
}

// A kept file's half-wave number enters the listed time as 10 ms steps: a
// number the detection never writes (negative, or beyond int in milliseconds)
// makes the file unreadable for the table and the event view alike.
TEST_F(DipEvaluationTest, HalfWaveNumbersBeyondTheirMillisecondsAreRefused) {
    const struct {
        int32_t halfWaveNumber;
        bool readable;
    } cases[] = {
        {99, true}, {INT32_MAX / 10, true}, {INT32_MAX / 10 + 1, false}, {INT32_MAX, false}, {-1, false},
    };
    // INT32_MAX / 10 is the largest number whose 10 ms steps fit an int; one more would overflow.
    for (const auto& c : cases) {
        writeEvent(0, true, c.halfWaveNumber, {{{180, 230, 230}}, {{180, 230, 230}}});
        const auto e = viewer::AnalyseDips(header);
        EXPECT_EQ(e.rows.size(), c.readable ? 1u : 0u) << c.halfWaveNumber;
        if (c.readable && !e.rows.empty()) {
            EXPECT_EQ(e.rows[0].milliseconds, 10 * c.halfWaveNumber);
        }
        EXPECT_EQ(e.unreadableDip.has_value(), !c.readable) << c.halfWaveNumber;
        // The event view refuses the same numbers.
        EXPECT_EQ(viewer::ViewDips(header, 0, 0, 0, true, 230.0f, 90.0f).found, c.readable) << c.halfWaveNumber;
    }
}

TEST_F(DipEvaluationTest, EventViewPointsAxisBandAndTitle) {
    std::vector<Triplet> events{{{200, 230, 230}}, {{190, 230, 230}}, {{205, 230, 230}}};
    // History at 231 V and trailing at 228 V keep each kind of point apart by value.
    writeEvent(0, true, 12, events, 230.0f, {{231, 231, 231}}, {{228, 228, 228}});
    struct Case {
        int pre, post;
        size_t points;
        float firstT, lastT;
        double xMin, xMax;
    };
    // The axis follows the requested post, 0.03 + 5 x 0.01 = 0.08, even with only one trailing
    // point; pre is clipped to the 100 history triplets, and a negative post counts as none.
    const Case cases[] = {
        {0, 0, 3, 0.01f, 0.03f, 0.01, 0.03},
        {0, 5, 4, 0.01f, 0.04f, 0.01, 0.08},
        {100, 0, 103, -0.99f, 0.03f, -0.99, 0.03},
        {150, -2, 103, -0.99f, 0.03f, -0.99, 0.03},
    };
    // Event k lies at (k + 1) x 10 ms; pre points step back 10 ms each from the history's last at
    // 0, so 100 reach -0.99 s.
    for (const Case& c : cases) {
        const auto v = viewer::ViewDips(header, 0, c.pre, c.post, true, 230.0f, 90.0f);
        ASSERT_TRUE(v.found);
        ASSERT_EQ(v.points.size(), c.points) << c.pre << " " << c.post;
        EXPECT_FLOAT_EQ(v.points.front().t, c.firstT);
        EXPECT_FLOAT_EQ(v.points.back().t, c.lastT);
        EXPECT_NEAR(v.xMin, c.xMin, 1e-9);
        EXPECT_NEAR(v.xMax, c.xMax, 1e-9);
        EXPECT_EQ(lst::ListNumItems(v.recordList), c.points);
    }
    const auto v = viewer::ViewDips(header, 0, 1, 1, true, 230.0f, 90.0f);
    EXPECT_EQ(v.points[0].U1, 200.0f);  // the last history triplet is the event's first
    EXPECT_EQ(v.points.back().U1, 228.0f);
    // The dip band runs from the level 0.9 x 230 = 207 V to 1.01 x 207 = 209.07 V.
    EXPECT_FLOAT_EQ(v.bandLow, 207.0f);
    EXPECT_FLOAT_EQ(v.bandHigh, 209.07f);
    EXPECT_EQ(v.title, "Voltage dip:         05-03-2024   01:02:03:120    Duration 30.000000 ms");
    EXPECT_EQ(v.legendRows[1], "\033fg00ff00Uhw Phase 2");

    writeEvent(0, false, 0, {{{260, 230, 230}}, {{260, 230, 230}}});
    const auto s = viewer::ViewDips(header, 0, 0, 0, false, 230.0f, 90.0f);
    // The swell band runs from 0.99 x 253 = 250.47 V up to the level of 253 V.
    EXPECT_FLOAT_EQ(s.bandHigh, 253.0f);
    EXPECT_FLOAT_EQ(s.bandLow, 250.47f);
    EXPECT_FALSE(viewer::ViewDips(header, 4, 0, 0, true, 230.0f, 90.0f).found);
}

}  // namespace
