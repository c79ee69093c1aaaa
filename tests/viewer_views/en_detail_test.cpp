// The EN 50160 detail view: the Y-axis rule, extremes and record positions,
// the criterion texts, and the popup over hand-made records and lamps for
// each kind of criterion; order changes, closing, printing; and one view over
// a protocol of a generated project.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "platform/fmt/fmt.h"
#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/graph.h"
#include "platform/ui/view.h"
#include "viewer/en50160/en_record.h"
#include "viewer/views/en_detail.h"
#include "views_fixture.h"

namespace viewstest {
namespace {

using namespace viewer;

// Worked spans of detailAxis: a band from bottom to top gives an axis from lo to hi, e.g. 207 to
// 253 V gives 200 to 300, and 49.5 to 50.5 Hz gives 49 to 51.
TEST(DetailAxis, WorkedValues) {
    const struct {
        double bottom, top, lo, hi;
    } cases[] = {
        {207, 253, 200, 300}, {0, 8, 0, 10}, {49.5, 50.5, 49, 51}, {48, 54, 40, 60},
        {0, 1, 0, 2},         {0, 2, 0, 3},  {49.2, 50.5, 49, 51}, {150, 253, 100, 300},
    };
    for (const auto& c : cases) {
        const std::optional<AxisSpan> a = detailAxis(c.bottom, c.top);
        ASSERT_TRUE(a) << c.bottom << " " << c.top;
        EXPECT_NEAR(a->lo, c.lo, 1e-9) << c.bottom << " " << c.top;
        EXPECT_NEAR(a->hi, c.hi, 1e-9) << c.bottom << " " << c.top;
    }
    // Empty or reversed spans, and spans with an infinite or NaN end, give no axis.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(detailAxis(5, 5));
    EXPECT_FALSE(detailAxis(6, 5));
    EXPECT_FALSE(detailAxis(0, inf));
    EXPECT_FALSE(detailAxis(std::nan(""), 1));
}

// Ties keep the first index: 5 at indexes 1 and 2 gives kmax 1, and 1 at 3 and 4 gives kmin 3. NaN
// and both infinities are skipped, so {1, inf, -inf, 0} gives max 1 at index 0 and min 0 at index
// 3.
TEST(DetailExtremes, FirstOccurrenceWinsAndValuesThatAreNoNumberAreLeftOut) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<double> values;
        double max, min;
        size_t kmax, kmin;
    } cases[] = {
        {{3, 5, 5, 1, 1}, 5, 1, 1, 3},
        {{2}, 2, 2, 0, 0},
        {{nan, 4, 2, nan, 4}, 4, 2, 1, 2},
        {{1, inf, -inf, 0}, 1, 0, 0, 3},
    };
    for (const auto& c : cases) {
        const std::optional<DetailExtremes> e = detailExtremes(c.values);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->max, c.max);
        EXPECT_EQ(e->min, c.min);
        EXPECT_EQ(e->kmax, c.kmax);
        EXPECT_EQ(e->kmin, c.kmin);
    }
    // No finite value, or no value at all, gives no extremes.
    EXPECT_FALSE(detailExtremes(std::vector<double>{nan, nan}));
    EXPECT_FALSE(detailExtremes(std::vector<double>{}));
    // Given a value index and the values per record, detailRecordOf gives the one-based record
    // holding that value: 59 / 60 + 1 = 1, 60 / 60 + 1 = 2 and 4 / 1 + 1 = 5.
    EXPECT_EQ(detailRecordOf(59, 60), 1u);
    EXPECT_EQ(detailRecordOf(60, 60), 2u);
    EXPECT_EQ(detailRecordOf(4, 1), 5u);
}

// The harmonic band depends on the order, 6.00 % for the 5th and 0.20 % for the 12th; the voltage
// band is un ±10 %, 207 to 253 V for 230 V and 360 to 440 V for 400 V. Read-outs are fmt patterns
// with two decimals.
TEST(DetailCriterion, FormattedTexts) {
    const struct {
        int button, order;
        float un;
        const char *yName, *band, *readout;
    } cases[] = {
        {DetailHarmonics, 5, 230, "5th harmonic of voltage / %", "0% --- 6.00%", "%f[p2] %%"},
        {DetailHarmonics, 12, 230, "12th harmonic of voltage / %", "0% --- 0.20%", "%f[p2] %%"},
        {DetailVoltage, 1, 230, "R.m.s. value of voltage", "207.00 V --- 253.00 V", "%f[p2] V"},
        {DetailVoltage, 1, 400, "R.m.s. value of voltage", "360.00 V --- 440.00 V", "%f[p2] V"},
        {DetailThd, 1, 230, "THD of voltage / %", "0% --- 8%", "%f[p2] %%"},
        {DetailFrequencyWide, 1, 230, "Frequency / Hz", "48 Hz --- 54 Hz", "%f[p2] Hz"},
    };
    for (const auto& c : cases) {
        const DetailCriterion d = detailCriterion(c.button, c.order, c.un);
        EXPECT_EQ(d.yName, c.yName);
        EXPECT_EQ(d.bandText, c.band);
        EXPECT_EQ(d.readout, c.readout);
    }
    // The unbalance read-out formats 1.234 as 1.23 followed by a percent sign.
    EXPECT_EQ(fmt::Fmt(detailCriterion(DetailUnbalance, 1, 230).readout, 1.234), "1.23 %");
}

// Only the protocol's seven detail buttons open a row: not control 0, which
// rows without a button hold, nor the controls beside them; the harmonics view
// shows one order, whose verdict no lamp gives.
TEST(DetailCriterion, OnlyTheDetailButtonsOpenARow) {
    const ENRecord records[1] = {};
    const double mean[3] = {230, 230, 230};
    // 0 is the control held by rows without a button, and 20 and 28 stand beside the buttons; each
    // gets an empty title and no values.
    for (int control : {0, 20, 28}) {
        EXPECT_FALSE(isDetailButton(control)) << control;
        EXPECT_EQ(detailCriterion(control, 1, 230).title, "") << control;
        EXPECT_TRUE(detailValues(records, control, 0, 1, mean).empty()) << control;
    }
    // The detail buttons form the contiguous range from DetailFlicker to DetailVoltage, and each
    // yields values even for one default record.
    for (int button = DetailFlicker; button <= DetailVoltage; ++button) {
        EXPECT_TRUE(isDetailButton(button)) << button;
        EXPECT_FALSE(detailValues(records, button, 0, 1, mean).empty()) << button;
    }
    // The harmonics criterion has no lamps; its verdict comes from
    // evaluationState().harmonicFailed, as HarmonicOrderChangesRedrawTheView shows.
    EXPECT_TRUE(detailCriterion(DetailHarmonics, 5, 230).leds.empty());
}

// Three ten-minute records written by hand, on a protocol panel whose lamps
// the test sets.
class DetailView : public ViewsTest {
protected:
    // Handle of the loaded protocol panel whose lamps the tests set and whose buttons they fire.
    int protocol = 0;
    // Tests edit these before press, which publishes them again.
    std::vector<ENRecord> records;

    void SetUp() override {
        startEmpty();
        protocol = ui::LoadPanel(0, kViewerResourceFile, kENProtocolPanelId);
        ASSERT_GT(protocol, 0);
        ui::InstallPopup(protocol);
        // A reference voltage of 230 gives the 207 to 253 V band.
        state().project.referenceVoltage = 230;
        records.resize(3);
        for (int i = 0; i < 3; ++i) {
            ENRecord& r = records[static_cast<size_t>(i)];
            // Records are stamped 10, 20 and 30 minutes past midnight of one day.
            r.date = kd::makeDateWord(2024, 3, 4);
            r.time = kd::makeTimeWord(0, 10 * (i + 1), 0);
            for (int p = 0; p < 3; ++p) {
                // Phases hold 230, 231 and 232 V, so phase 3 reads 232 V until a test changes it.
                r.U[p] = 230.0f + static_cast<float>(p);
                r.Uthd[p] = 2.0f;
                r.Plt[p] = 0.5f;
                // 2.3 V in every order is 1 % of the 230 V fundamental mean.
                for (int k = 0; k < 40; ++k) r.Uharm[p][k] = 2.3f;
            }
            for (int row = 0; row < 3; ++row)
                for (float& f : r.freq[row]) f = 50.0f;
            r.unbalance = 0.5f;
        }
        // Fundamental means that turn harmonic volts into percent.
        for (int p = 0; p < 3; ++p) evaluationState().fundamentalMean[p] = 230.0;
    }

    void publish() {
        // A fresh list on each press, so edits made to records after SetUp reach the view.
        state().analysis.recordList = lst::ListCreate(kENRecordSize);
        for (const ENRecord& r : records) lst::ListInsert(state().analysis.recordList, r);
    }

    int press(int button) {
        publish();
        // Returns the button callback's result: 0 when the view opens, and -1 when its panel can't
        // be loaded.
        return fire(protocol, button, ui::EVENT_COMMIT);
    }

    int detail() { return panels().enDetailPanel; }

    bool visible(int control) {
        int v = 0;
        ui::GetCtrlAttribute(detail(), control, ui::ATTR_VISIBLE, v);
        // Counts as visible only when the attribute equals 1.
        return v == 1;
    }

    std::vector<ui::Plot> plots() {
        const std::optional<ui::Control> graph = ui::snapshotControl(detail(), endetailpanel::kGraph);
        return graph->graph.plots;
    }

    std::vector<ui::Plot> curves() {
        // Only the Y plots are value curves; the band and grid are other plot kinds.
        std::vector<ui::Plot> out;
        for (const ui::Plot& p : plots())
            if (p.kind == ui::PlotKind::Y) out.push_back(p);
        return out;
    }

    std::pair<double, double> yAxis() {
        int mode = -1;
        double lo = 0, hi = 0;
        // Also checks that the axis is scaled manually, not by the graph.
        ui::GetAxisScalingMode(detail(), endetailpanel::kGraph, ui::VAL_LEFT_YAXIS, mode, lo, hi);
        EXPECT_EQ(mode, ui::VAL_MANUAL);
        return {lo, hi};
    }

    std::string picture() { return ui::snapshotControl(detail(), endetailpanel::kPicture)->image; }
};

TEST_F(DetailView, VoltageOfThreePhasesAgainstItsBand) {
    tmp.write("pass.bmp", std::string("BM"));
    records[1].U[0] = 240;
    records[2].U[0] = 240;  // the same maximum again: the first one's time is shown
    records[2].U[2] = 150;  // below the band
    ASSERT_EQ(press(DetailVoltage), 0);
    ASSERT_GT(detail(), 0);
    EXPECT_EQ(ui::popupStack(), (std::vector<int>{protocol, detail()}));

    EXPECT_EQ(text(detail(), 18), "R.m.s. value of voltage / V");
    std::string yName;
    ui::GetCtrlAttribute(detail(), endetailpanel::kGraph, ui::ATTR_YNAME, yName);
    EXPECT_EQ(yName, "R.m.s. value of voltage");
    EXPECT_EQ(text(detail(), 17), "207.00 V --- 253.00 V");
    // Text 12 counts the records and names the ten-minute interval; texts 16 and 15 show the first
    // and last record times.
    EXPECT_EQ(text(detail(), 12), "3 values over 10 minutes");
    EXPECT_EQ(text(detail(), 16), "04-03-2024  00:10:00");
    EXPECT_EQ(text(detail(), 15), "04-03-2024  00:30:00");

    // Phase 1 read-outs (11, 8 and their times 14, 13), phase 3 (3, 2 and 6, 5).
    EXPECT_EQ(text(detail(), 11), "240.00 V");
    EXPECT_EQ(text(detail(), 14), "04-03-2024  00:20:00");
    EXPECT_EQ(text(detail(), 8), "230.00 V");
    EXPECT_EQ(text(detail(), 13), "04-03-2024  00:10:00");
    EXPECT_EQ(text(detail(), 3), "232.00 V");
    // Phase 3 holds 232, 232 and 150: maximum 232 and minimum 150, at the third record.
    EXPECT_EQ(text(detail(), 2), "150.00 V");
    EXPECT_EQ(text(detail(), 5), "04-03-2024  00:30:00");
    // These phase read-outs are shown for three-phase criteria and hidden for frequency.
    for (int c : {2, 3, 4, 5, 6, 7, 9, 10, 24, 25}) EXPECT_TRUE(visible(c)) << c;
    EXPECT_FALSE(visible(endetailpanel::kOrder));
    EXPECT_EQ(label(detail(), 26), "UL1");

    // No lamp is set, so the verdict is pass and the picture is the pass.bmp path in the current
    // folder.
    EXPECT_EQ(label(detail(), endetailpanel::kPicture), "pass");
    EXPECT_EQ(picture(), fileio::joinPath(fileio::currentFolder(), "pass.bmp"));

    const std::vector<ui::Plot> all = plots();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().kind, ui::PlotKind::Rectangle);
    // The band rectangle spans x from 0 to the record count, 3, and y over the band, drawn and
    // filled yellow.
    EXPECT_EQ(all.front().x2, 3.0);
    EXPECT_NEAR(all.front().y1, 207.0, 1e-9);
    EXPECT_NEAR(all.front().y2, 253.0, 1e-9);
    EXPECT_EQ(all.front().color, 0xFFFF00);
    EXPECT_EQ(all.front().fillColor, 0xFFFF00);
    // The curves lie in front of the band and the grid.
    ASSERT_GE(all.size(), 4u);
    for (size_t i = all.size() - 3; i < all.size(); ++i) EXPECT_EQ(all[i].kind, ui::PlotKind::Y);
    const std::vector<ui::Plot> c = curves();
    ASSERT_EQ(c.size(), 3u);
    // Phases are drawn red, green and blue.
    EXPECT_EQ(c[0].color, 0xFF0000);
    EXPECT_EQ(c[1].color, 0x00FF00);
    EXPECT_EQ(c[2].color, 0x0000FF);
    // Phase 1 keeps one value per record, in record order.
    EXPECT_EQ(*c[0].y, (std::vector<double>{230, 240, 240}));
    EXPECT_EQ(yAxis(), (std::pair<double, double>{100, 300}));  // widened down to 150 V
    // Ten rows of grid; the vertical lines stand at the time labels.
    const std::optional<ui::Control> graph = ui::snapshotControl(detail(), endetailpanel::kGraph);
    std::vector<double> labelled;
    for (const ui::AxisLabel& l : graph->graph.x.labels) labelled.push_back(l.value);
    int rows = 0, columns = 0;
    for (const ui::Plot& p : all) {
        // Grid lines are grey Line plots: horizontal ones have equal y ends, vertical ones equal x
        // ends.
        if (p.kind != ui::PlotKind::Line || p.color != 0xA0A0A0) continue;
        if (p.y1 == p.y2) ++rows;
        if (p.x1 == p.x2) {
            ++columns;
            EXPECT_NE(std::find(labelled.begin(), labelled.end(), p.x1), labelled.end()) << p.x1;
        }
    }
    // Ten horizontal grid lines; vertical ones stand only where the x axis has a label.
    EXPECT_EQ(rows, 10);
    EXPECT_GT(columns, 0);
}

TEST_F(DetailView, VerdictFollowsTheLampsAndAMissingPictureShowsNothing) {
    const struct {
        int button, led;
    } cases[] = {{DetailVoltage, 15},  {DetailFlicker, 8},       {DetailThd, 7},
                 {DetailUnbalance, 4}, {DetailFrequencyWide, 3}, {DetailFrequency, 17}};
    for (const auto& c : cases) {
        ui::SetCtrlVal(protocol, c.led, 1);
        ASSERT_EQ(press(c.button), 0);
        EXPECT_EQ(label(detail(), endetailpanel::kPicture), "fail") << c.button;
        EXPECT_EQ(picture(), "") << c.button;
        ui::SetCtrlVal(protocol, c.led, 0);
        ASSERT_EQ(press(c.button), 0);
        EXPECT_EQ(label(detail(), endetailpanel::kPicture), "pass") << c.button;
    }
}

TEST_F(DetailView, FrequencyValuesBelongToTheirRecords) {
    records[0].freq[0][59] = 50.9f;  // the last ten seconds of record 1
    records[1].freq[0][0] = 49.2f;   // the first of record 2
    records[2].freq[1][5] = 40.0f;   // only the first row is drawn
    ASSERT_EQ(press(DetailFrequency), 0);
    // Sixty values per record for each of three records in the one drawn row give 180 values, at
    // ten seconds each.
    EXPECT_EQ(text(detail(), 12), "180 values over 10 seconds");
    // The frequency band text uses a decimal comma, unlike the read-outs.
    EXPECT_EQ(text(detail(), 17), "49,5 Hz --- 50,5 Hz");
    EXPECT_EQ(text(detail(), 11), "50.90 Hz");
    // Index 59 lies in record 1 and index 60 in record 2, as detailRecordOf shows, so the times
    // are 00:10 and 00:20.
    EXPECT_EQ(text(detail(), 14), "04-03-2024  00:10:00");
    EXPECT_EQ(text(detail(), 8), "49.20 Hz");
    EXPECT_EQ(text(detail(), 13), "04-03-2024  00:20:00");
    // Frequency is a single value, so the phase read-outs are hidden and label 26 is empty.
    for (int c : {2, 3, 4, 5, 6, 7, 9, 10, 24, 25}) EXPECT_FALSE(visible(c)) << c;
    EXPECT_EQ(label(detail(), 26), "");
    const std::vector<ui::Plot> c = curves();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].color, 0xFF0000);
    EXPECT_EQ(c[0].y->size(), 180u);
    // Row 2's 40 Hz is not drawn, so the axis stays at 49 to 51.
    EXPECT_EQ(yAxis(), (std::pair<double, double>{49, 51}));
    const std::vector<ui::Plot> all = plots();
    EXPECT_EQ(all.front().x2, 180.0);
    // A record's time stands at the first of its sixty values.
    const std::optional<ui::Control> graph = ui::snapshotControl(detail(), endetailpanel::kGraph);
    ASSERT_FALSE(graph->graph.x.labels.empty());
    EXPECT_EQ(graph->graph.x.labels.front().text, "04-03-2024 00:10");
    // Labels stand at record starts: 0 for the first record with date and time, and 120 = 2 * 60
    // for the third with the time only.
    EXPECT_EQ(graph->graph.x.labels.front().value, 0);
    EXPECT_EQ(graph->graph.x.labels.back().text, "00:30");
    EXPECT_EQ(graph->graph.x.labels.back().value, 120);

    ASSERT_EQ(press(DetailFrequencyWide), 0);
    EXPECT_EQ(text(detail(), 17), "48 Hz --- 54 Hz");
    // The 48 to 54 Hz band gives an axis of 40 to 60, as in the worked detailAxis values.
    EXPECT_EQ(yAxis(), (std::pair<double, double>{40, 60}));
}

TEST_F(DetailView, HarmonicOrderChangesRedrawTheView) {
    // harmonicFailed is indexed by order - 1, so index 4 fails order 5, just as Uharm index 4
    // holds order 5.
    evaluationState().harmonicFailed[4] = 1;
    records[2].Uharm[1][4] = 23.0f;  // 10 % of the fundamental in phase 2
    ASSERT_EQ(press(DetailHarmonics), 0);
    EXPECT_TRUE(visible(endetailpanel::kOrder));
    int order = 0;
    ui::GetCtrlVal(detail(), endetailpanel::kOrder, order);
    // The view opens at order 2, where 2.3 V = 1 % lies within a 2.00 % band and no failure is
    // set, so the verdict is pass.
    ASSERT_EQ(order, 2);
    EXPECT_EQ(label(detail(), endetailpanel::kPicture), "pass");
    EXPECT_EQ(text(detail(), 17), "0% --- 2.00%");
    EXPECT_EQ(text(detail(), 11), "1.00 %");
    EXPECT_EQ(curves().size(), 3u);

    ui::SetCtrlVal(detail(), endetailpanel::kOrder, 5);
    fire(detail(), endetailpanel::kOrder, ui::EVENT_VAL_CHANGED);
    // Order 5 reads harmonicFailed[4], which the test set to fail.
    EXPECT_EQ(label(detail(), endetailpanel::kPicture), "fail");
    std::string yName;
    ui::GetCtrlAttribute(detail(), endetailpanel::kGraph, ui::ATTR_YNAME, yName);
    EXPECT_EQ(yName, "5th harmonic of voltage / %");
    EXPECT_EQ(text(detail(), 17), "0% --- 6.00%");
    // Phase 2's maximum, 23 V = 10 %, at the third record.
    EXPECT_EQ(text(detail(), 7), "10.00 %");
    EXPECT_EQ(text(detail(), 10), "04-03-2024  00:30:00");
    const std::vector<ui::Plot> all = plots();
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(), [](const ui::Plot& p) { return p.kind == ui::PlotKind::Rectangle; }), 1);
    EXPECT_EQ(curves().size(), 3u);
    EXPECT_EQ(all.front().y2, 6.0);
    // Values up to 10 % over a 0 to 6 % band give an axis of 0 to 20.
    EXPECT_EQ(yAxis(), (std::pair<double, double>{0, 20}));
    EXPECT_EQ(text(detail(), 12), "3 values over 10 minutes");  // kept from the first drawing

    // The order stays within the limit table.
    ui::SetCtrlVal(detail(), endetailpanel::kOrder, 41);
    fire(detail(), endetailpanel::kOrder, ui::EVENT_VAL_CHANGED);
    ui::GetCtrlVal(detail(), endetailpanel::kOrder, order);
    // 41 is cut back to 40, and the 40th order's band is 0.20 %.
    EXPECT_EQ(order, 40);
    EXPECT_EQ(text(detail(), 17), "0% --- 0.20%");
}

TEST_F(DetailView, CloseAndPrint) {
    // The print is a control image of the graph, with a text of the read-outs.
    ASSERT_EQ(press(DetailThd), 0);
    const int d = detail();
    fire(d, endetailpanel::kPrint, ui::EVENT_COMMIT);
    const std::vector<ui::PrintJob> jobs = host.printJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].kind, ui::PrintKind::ControlImage) << "printed as graphs print, not as a screen picture";
    EXPECT_EQ(jobs[0].panel, d);
    EXPECT_EQ(jobs[0].control, endetailpanel::kGraph);
    EXPECT_EQ(label(d, endetailpanel::kGraph), "") << "the title lent for the print is taken back";
    const std::string times =
        "Time of minimum: 04-03-2024  00:10:00  Maximum: 2.00 %  Time of maximum: 04-03-2024  00:10:00\n";
    EXPECT_EQ(jobs[0].text,
              "Limits: 0% --- 8%\npass\n"
              "UL1  Minimum: 2.00 %  " +
                  times + "UL2  Minimum: 2.00 %  " + times + "UL3  Minimum: 2.00 %  " + times +
                  "Values: 3 values over 10 minutes  First record: 04-03-2024  00:10:00  Last record: "
                  "04-03-2024  00:30:00\n")
        << "the read-outs under the graph";
    EXPECT_TRUE(visible(endetailpanel::kPrint));
    EXPECT_TRUE(visible(endetailpanel::kClose));

    // Close pops the detail panel, discards it and resets enDetailPanel to 0.
    fire(d, endetailpanel::kClose, ui::EVENT_COMMIT);
    EXPECT_EQ(ui::popupStack(), std::vector<int>{protocol});
    EXPECT_FALSE(ui::snapshotPanel(d));
    EXPECT_EQ(detail(), 0);
}

TEST_F(DetailView, ASingleValuePrintNamesNoPhase) {
    // Unbalance is one value per record, so the print has one line of extremes with no phase
    // label, and its band reads 0 % to 2 %.
    ASSERT_EQ(press(DetailUnbalance), 0);
    fire(detail(), endetailpanel::kPrint, ui::EVENT_COMMIT);
    const std::vector<ui::PrintJob> jobs = host.printJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(
        jobs[0].text,
        "Limits: 0 % --- 2 %\npass\n"
        "Minimum: 0.50 %  Time of minimum: 04-03-2024  00:10:00  Maximum: 0.50 %  Time of maximum: 04-03-2024  "
        "00:10:00\nValues: 3 values over 10 minutes  First record: 04-03-2024  00:10:00  Last record: 04-03-2024  "
        "00:30:00\n");
}

TEST_F(DetailView, APrintWithoutAPrinterSaysWhereItWentInTheViewersLanguage) {
    // The host reports no printer and writes the print to this file; the message follows the
    // language in state, 0 for English and 1 for German.
    host.printWithoutPrinterTo("/home/user/print_2.pdf");
    const struct {
        int language;
        std::string title, text;
    } cases[] = {
        {0, "Print", "No printer is set up. The print was written to the file /home/user/print_2.pdf."},
        {1, "Drucken",
         "Es ist kein Drucker eingerichtet. Der Ausdruck wurde in die Datei /home/user/print_2.pdf geschrieben."},
    };
    ASSERT_EQ(press(DetailThd), 0);
    for (const auto& c : cases) {
        state().languageState.language = c.language;
        host.clear();
        fire(detail(), endetailpanel::kPrint, ui::EVENT_COMMIT);
        const auto call = host.lastCall();
        ASSERT_TRUE(call);
        EXPECT_EQ(call->title, c.title);
        EXPECT_EQ(call->text, c.text);
    }
    // Clears the file path set above.
    host.printWithoutPrinterTo("");
}

TEST_F(DetailView, NothingOpensWithoutRecordsOrPanel) {
    // With an empty list the commit returns 0 and opens nothing.
    state().analysis.recordList = lst::ListCreate(kENRecordSize);
    EXPECT_EQ(fire(protocol, DetailVoltage, ui::EVENT_COMMIT), 0);
    EXPECT_EQ(detail(), 0);
    // Without the resource files the panel can't be loaded, so the press returns -1 and the popup
    // stack keeps only the protocol.
    ui::unregisterResourceFiles();
    EXPECT_EQ(press(DetailVoltage), -1);
    EXPECT_EQ(detail(), 0);
    EXPECT_EQ(ui::popupStack(), std::vector<int>{protocol});
}

TEST_F(ViewsTest, UnbalanceDetailOfAGeneratedProtocol) {
    // A scenario with unbalance = 3 over 8.5 generated hours; the EN 50160 analysis then fails
    // unbalance, and its maximum read-out lies within 0.3 of 3.
    tmp.write("unbalanced.txt", std::string("power_on = 2024-03-04 00:00:00\nunbalance = 3\n"));
    open(generate(8.5, 10.0f, tmp.file("unbalanced.txt")));
    fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
    ASSERT_EQ(start(AnalysisEN50160), 0);
    const int protocol = panels().enProtocolPanel;
    ASSERT_GT(protocol, 0);
    ASSERT_EQ(fire(protocol, DetailUnbalance, ui::EVENT_COMMIT), 0);
    const int d = panels().enDetailPanel;
    ASSERT_GT(d, 0);
    EXPECT_EQ(label(d, endetailpanel::kPicture), "fail");
    const size_t n = lst::ListNumItems(state().analysis.recordList);
    // One value per ten-minute record of the analysis list.
    EXPECT_EQ(text(d, 12), std::to_string(n) + " values over 10 minutes");
    double maximum = 0;
    // Scans the number out of read-out 11; exactly one field must be read.
    ASSERT_EQ(fmt::Scan(text(d, 11), "%s>%f", &maximum), 1);
    EXPECT_NEAR(maximum, 3.0, 0.3);
}

// The protocol panel's lamps and detail buttons are the criteria's rows: every
// LED a verdict sets stands on the panel with its row's label, no two rows
// share one, and every detail button opens the view of its own row.
TEST_F(DetailView, ProtocolPanelHoldsEveryRowsLampsAndDetailButton) {
    // LEDs seen so far, to catch one claimed by two rows.
    std::set<int> seen;
    for (const ENCriterion& row : enCriteria()) {
        for (int phase = 0; phase < 3; ++phase) {
            // 0 marks a phase without a lamp.
            if (row.leds[phase] == 0) continue;
            SCOPED_TRACE(row.lampLabels[phase]);
            EXPECT_TRUE(seen.insert(row.leds[phase]).second) << "two rows share LED " << row.leds[phase];
            const std::optional<ui::Control> led = ui::snapshotControl(protocol, row.leds[phase]);
            ASSERT_TRUE(led);
            EXPECT_EQ(led->kind, ui::CtrlKind::Led);
            EXPECT_EQ(led->label, row.lampLabels[phase]);
        }
        // Rows without a detail button hold 0, and only their lamps are checked.
        if (row.detailButton == 0) continue;
        SCOPED_TRACE(row.detailLabel);
        const std::optional<ui::Control> button = ui::snapshotControl(protocol, row.detailButton);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->label, row.detailLabel);
        // enCriterionOfButton maps the button back to this same row.
        EXPECT_EQ(enCriterionOfButton(row.detailButton), &row);
        ASSERT_EQ(press(row.detailButton), 0);
        ASSERT_GT(detail(), 0);
        // The opened view's heading is the row's criterion title, which must not be empty.
        EXPECT_EQ(text(detail(), 18), detailCriterion(row.detailButton, 1, 230).title);
        EXPECT_FALSE(text(detail(), 18).empty());
    }
}

}  // namespace
}  // namespace viewstest
