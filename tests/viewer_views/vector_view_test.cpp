// The vector diagrams: phasor directions, and the view of an unbalance
// analysis over a generated project with its phasors, circles, numerics and
// the inserted voltage values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/fmt/fmt.h"
#include "platform/list/list.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/graph.h"
#include "platform/ui/view.h"
#include "sim/scenario.h"
#include "viewer/prepare/unbalance_record.h"
#include "viewer/views/phasors.h"
#include "viewer/views/view_records.h"
#include "views_fixture.h"

namespace viewstest {
namespace {

using namespace viewer;

// phasorTip puts the tip at x = m·sin(angle), y = m·cos(angle). Zero degrees therefore points up
// and 90 points right, which is clockwise. For example, 120° with magnitude 2 gives (1.732, −1).
// −90 lands where 270 does.
TEST(Phasors, AngleZeroPointsUpAndAnglesGrowClockwise) {
    const struct {
        double degrees, x, y;
    } cases[] = {{0, 0, 2}, {90, 2, 0}, {180, 0, -2}, {270, -2, 0}, {-90, -2, 0}, {120, 1.7320508, -1}};
    for (const auto& c : cases) {
        const PhasorTip t = phasorTip(2.0, c.degrees);
        EXPECT_NEAR(t.x, c.x, 1e-6) << c.degrees;
        EXPECT_NEAR(t.y, c.y, 1e-6) << c.degrees;
    }
    // largestMagnitude returns the biggest of the three, whichever position it holds.
    EXPECT_EQ(largestMagnitude({3, 7, 5}), 7.0);
    EXPECT_EQ(largestMagnitude({9, 7, 5}), 9.0);
}

// The same start as the harmonics view, but over the "unbalanced" scenario with an unbalance
// analysis and the vector panel.
class VectorView : public ViewsTest {
protected:
    int view = 0;
    size_t count = 0;

    void SetUp() override {
        open(generate(0.5, 10.0f, "unbalanced"));
        state().project.measurementPlace = "Substation";
        fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
        chooseKind(AnalysisUnbalance);
        int minute = -1;
        ui::GetIndexFromValue(analysis(), analysispanel::kResolution, minute, 60.0);
        ui::SetCtrlIndex(analysis(), analysispanel::kResolution, minute);
        ASSERT_EQ(fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT), 0);
        view = panels().vectorPanel;
        ASSERT_GT(view, 0);
        count = lst::ListNumItems(state().analysis.recordList);
        ASSERT_GE(count, 20u);
    }

    UnbalanceRecord record(int position) {
        UnbalanceRecord r;
        EXPECT_EQ(lst::ListGet(state().analysis.recordList, r, position), lst::LIST_OK);
        return r;
    }

    // Keeps only the plots of one kind, in drawing order, so index i of the lines or labels is
    // phase i + 1.
    std::vector<ui::Plot> plots(int graph, ui::PlotKind kind) {
        std::vector<ui::Plot> out;
        const std::optional<ui::Control> graphControl = ui::snapshotControl(view, graph);
        for (const ui::Plot& p : graphControl->graph.plots)
            if (p.kind == kind) out.push_back(p);
        return out;
    }

    double numeric(int control) {
        double v = 0;
        ui::GetCtrlVal(view, control, v);
        return v;
    }

    // Takes a zero-based slider value and fires the value change so the diagrams redraw.
    void showRecordAt(int value) {
        ui::SetCtrlVal(view, vectorpanel::kSlider, value);
        fire(view, vectorpanel::kSlider, ui::EVENT_VAL_CHANGED);
    }
};

TEST_F(VectorView, DiagramsOfTheChosenRecord) {
    using namespace vectorpanel;
    showRecordAt(static_cast<int>(count) - 1);
    const UnbalanceRecord r = record(static_cast<int>(count));
    EXPECT_EQ(text(view, kShownTime), recordTimeText(r.date, r.time));
    EXPECT_EQ(text(view, kShownTime), text(view, kLastTime));
    EXPECT_EQ(label(view, kVoltageGraph), "Vector diagram (voltage),  " + text(view, kShownTime));
    EXPECT_EQ(label(view, kCurrentGraph), "Vector diagram (current),  " + text(view, kShownTime));

    const struct {
        int graph;
        const float (&magnitude)[3];
        const float (&angle)[3];
        const char* name;
    } diagrams[] = {{kVoltageGraph, r.U, r.phiU, "U"}, {kCurrentGraph, r.I, r.phiI, "I"}};
    for (const auto& d : diagrams) {
        // Both diagrams scale to their own largest magnitude m. The axes are manual from −1.5m to
        // 1.5m, so the longest phasor and the outer circle fit.
        const double m = *std::max_element(d.magnitude, d.magnitude + 3);
        int mode = -1;
        double lo = 0, hi = 0;
        ui::GetAxisScalingMode(view, d.graph, ui::VAL_XAXIS, mode, lo, hi);
        EXPECT_EQ(mode, ui::VAL_MANUAL);
        EXPECT_NEAR(lo, -1.5 * m, 1e-9);
        EXPECT_NEAR(hi, 1.5 * m, 1e-9);
        ui::GetAxisScalingMode(view, d.graph, ui::VAL_LEFT_YAXIS, mode, lo, hi);
        EXPECT_NEAR(hi, 1.5 * m, 1e-9);

        const std::vector<ui::Plot> lines = plots(d.graph, ui::PlotKind::XY);
        const std::vector<ui::Plot> texts = plots(d.graph, ui::PlotKind::Text);
        const std::vector<ui::Plot> ovals = plots(d.graph, ui::PlotKind::Oval);
        // Each diagram holds three phasor lines from the origin, three phase labels and four
        // circles.
        ASSERT_EQ(lines.size(), 3u);
        ASSERT_EQ(texts.size(), 3u);
        ASSERT_EQ(ovals.size(), 4u);
        for (int i = 0; i < 3; ++i) {
            const PhasorTip tip = phasorTip(d.magnitude[i], d.angle[i]);
            const ui::Plot& line = lines[static_cast<size_t>(i)];
            EXPECT_EQ(*line.x, (std::vector<double>{0.0, tip.x}));
            EXPECT_EQ(*line.y, (std::vector<double>{0.0, tip.y}));
            EXPECT_EQ(line.color, 0xFF0000);
            EXPECT_EQ(line.pointStyle, ui::VAL_EMPTY_SQUARE);
            const ui::Plot& t = texts[static_cast<size_t>(i)];
            EXPECT_EQ(t.text, std::string(d.name) + std::to_string(i + 1));
            // Labels sit 10 % beyond each tip along the phasor, so they do not cover the line's
            // end marker.
            EXPECT_NEAR(t.x1, 1.1 * tip.x, 1e-9);
            EXPECT_NEAR(t.y1, 1.1 * tip.y, 1e-9);
            EXPECT_EQ(t.font, "application");
        }
        // Circle j has radius 0.3·m·j, giving 0.3m up to 1.2m. This is checked through the
        // bounding corners x2 = r and y1 = −r around the origin.
        for (int j = 1; j <= 4; ++j) {
            const ui::Plot& o = ovals[static_cast<size_t>(j - 1)];
            EXPECT_NEAR(o.x2, 0.3 * m * j, 1e-9);
            EXPECT_NEAR(o.y1, -0.3 * m * j, 1e-9);
            EXPECT_EQ(o.color, 0x000000);
            EXPECT_TRUE(o.transparentFill);
        }
    }
    // Phase 2 lies about a third of a turn clockwise of phase 1.
    EXPECT_NEAR(r.phiU[1] - r.phiU[0], 120.0f, 5.0f);

    // values lists numeric control ids in the same order as expected: U1..U3, φU1..φU3, I1..I3,
    // φI1..φI3.
    const int values[] = {19, 15, 14, 18, 17, 16, 13, 9, 8, 12, 11, 10};
    const float expected[] = {r.U[0], r.U[1], r.U[2], r.phiU[0], r.phiU[1], r.phiU[2],
                              r.I[0], r.I[1], r.I[2], r.phiI[0], r.phiI[1], r.phiI[2]};
    for (size_t i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(static_cast<float>(numeric(values[i])), expected[i]) << values[i];

    // Slider 0 shows the first record, and redrawing replaces the plots.
    showRecordAt(0);
    EXPECT_EQ(text(view, kShownTime), text(view, kFirstTime));
    // 10 plots are 3 lines, 3 labels and 4 circles. Had the redraw added to the old plots instead
    // of replacing them, there would be 20.
    EXPECT_EQ(ui::snapshotControl(view, kVoltageGraph)->graph.plots.size(), 10u);
}

// The generated supply feeds an inductive load (each current phi behind its
// voltage): through the writer and the preparation its current phasors are
// drawn phi clockwise of their voltages, that is lagging.
TEST_F(VectorView, AnInductiveLoadsCurrentIsDrawnBehindItsVoltage) {
    // The scenario's own phase shifts, against which the prepared record and the drawn lines are
    // both checked.
    const std::array<double, 3> phi = sim::builtinScenario("unbalanced")->phi;
    const UnbalanceRecord r = record(1);
    showRecordAt(0);
    const std::vector<ui::Plot> voltages = plots(vectorpanel::kVoltageGraph, ui::PlotKind::XY);
    const std::vector<ui::Plot> currents = plots(vectorpanel::kCurrentGraph, ui::PlotKind::XY);
    ASSERT_EQ(voltages.size(), 3u);
    ASSERT_EQ(currents.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // std::remainder wraps the difference into −180..180. For example, a difference of 330° is
        // compared as −30°.
        EXPECT_NEAR(std::remainder(r.phiI[i] - r.phiU[i], 360.0), phi[i], 0.01) << "phase " << i + 1;
        // Clockwise from the voltage's tip to the current's: a negative cross product.
        const double u[2] = {voltages[i].x->at(1), voltages[i].y->at(1)};
        const double c[2] = {currents[i].x->at(1), currents[i].y->at(1)};
        // atan2 of the cross and dot products gives the signed angle from the voltage tip to the
        // current tip, positive counterclockwise. A lagging, clockwise current therefore comes out
        // as −φ.
        const double turn = std::atan2(u[0] * c[1] - u[1] * c[0], u[0] * c[0] + u[1] * c[1]) * 180.0 / std::numbers::pi;
        // A positive φ is needed, or a zero shift would pass without telling lagging from leading.
        ASSERT_GT(phi[i], 0.0);
        EXPECT_NEAR(turn, -phi[i], 0.01) << "phase " << i + 1;
    }
}

// Inserting voltage values appends " at Substation. Time" and the time, with no space between, to
// the voltage title. It adds three text plots after the three phase labels.
TEST_F(VectorView, InsertedVoltageValuesStandAtTheLeftOfTheAxis) {
    using namespace vectorpanel;
    const std::string title = label(view, kVoltageGraph);
    fire(view, kInsertVoltage, ui::EVENT_COMMIT);
    EXPECT_EQ(label(view, kVoltageGraph), title + " at Substation. Time" + text(view, kShownTime));
    int mode = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    ui::GetAxisScalingMode(view, kVoltageGraph, ui::VAL_XAXIS, mode, xMin, xMax);
    ui::GetAxisScalingMode(view, kVoltageGraph, ui::VAL_LEFT_YAXIS, mode, yMin, yMax);
    const std::vector<ui::Plot> texts = plots(kVoltageGraph, ui::PlotKind::Text);
    ASSERT_EQ(texts.size(), 6u);
    const UnbalanceRecord r = record(1);
    for (int i = 0; i < 3; ++i) {
        const ui::Plot& t = texts[static_cast<size_t>(3 + i)];
        EXPECT_EQ(t.text, fmt::Fmt("U%i=%f[w6p2] V %f[w6p2] deg.", i + 1, r.U[i], r.phiU[i]));
        EXPECT_EQ(t.x1, xMin);
        // The inserted lines sit at the left edge of the X axis and stack upward 35 units apart
        // from the bottom of the Y axis: U1 at yMin + 70, U2 at yMin + 35 and U3 at yMin.
        EXPECT_NEAR(t.y1, yMin + 35.0 * (2 - i), 1e-9);
        EXPECT_EQ(t.font, "menu");
        EXPECT_EQ(t.color, 0x000000);
    }

    // The current command does nothing.
    const size_t before = ui::snapshotControl(view, kCurrentGraph)->graph.plots.size();
    const std::string currentTitle = label(view, kCurrentGraph);
    fire(view, kInsertCurrent, ui::EVENT_COMMIT);
    EXPECT_EQ(ui::snapshotControl(view, kCurrentGraph)->graph.plots.size(), before);
    EXPECT_EQ(label(view, kCurrentGraph), currentTitle);
}

}  // namespace
}  // namespace viewstest
