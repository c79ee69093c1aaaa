// The viewer's graphs over generated projects, drawn as the screen draws
// them: the main graph of a time plot, the harmonics spectrum, the EN 50160
// detail view and the time overview have readable axes at their own size and
// when their window grows. Each picture is written under the build folder
// ("graphs/") for a look.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <set>

#include "graph_checks.h"
#include "gui/graph_frame.h"
#include "gui/graph_painter.h"
#include "platform/list/list.h"
#include "platform/ui/user_input.h"
#include "platform/ui/view.h"
#include "tests/viewer_views/views_fixture.h"
#include "viewer/graph/time_axis.h"
#include "viewer/views/en_detail.h"
#include "viewer/views/harmonic_bars.h"

namespace guitest {
namespace {

using namespace viewer;

// The viewer moves the current folder into the project's: the pictures go
// where the test program started, in the build folder.
const QString kPictures = QDir::current().filePath("graphs");

struct ViewerGraphs : viewstest::ViewsTest {
    // Lays the graph out at its size and at twice its size, checks both and
    // writes the pictures; returns the layout at its own size.
    gui::GraphLayout look(int panel, int control, const std::string& name) {
        const std::optional<ui::Control> c = ui::snapshotControl(panel, control);
        EXPECT_TRUE(c);
        if (!c) return {};
        gui::GraphLayout own;
        for (int scale : {1, 2}) {
            const QSizeF size(c->rect.width * scale, c->rect.height * scale);
            SCOPED_TRACE(name + " x" + std::to_string(scale));
            const gui::GraphLayout l = gui::layoutGraph(*c, size, gui::graphFont());
            expectReadable(l, size);
            EXPECT_GT(l.frame.area.width(), size.width() * 0.8);
            EXPECT_GT(l.frame.area.height(), size.height() * 0.6);
            QImage image(size.toSize(), QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter p(&image);
                gui::paintGraph(p, *c, size);
            }
            QDir().mkpath(kPictures);
            const QString file = QString::fromStdString(name + "_x" + std::to_string(scale) + ".png");
            EXPECT_TRUE(image.save(QDir(kPictures).filePath(file)));
            if (scale == 1) own = l;
        }
        return own;
    }
};

TEST_F(ViewerGraphs, ATimePlotOnTheMainGraph) {
    open(generate(1, 1.0f));
    fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
    chooseKind(AnalysisFlicker);
    ui::SetCtrlIndex(analysis(), analysispanel::kResolution, 0);
    ASSERT_EQ(fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT), 0);
    ASSERT_EQ(ui::userCheckItem(mainPanel(), mainpanel::kPlotItems, 0), 0);
    const gui::GraphLayout l = look(mainPanel(), mainpanel::kGraph, "main_time_plot");
    EXPECT_GE(l.xLabels.size(), 3u);
    EXPECT_GE(l.yLabels.size(), 3u);

    // With the date before each time the labels are thinned, not run together.
    ui::SetCtrlAttribute(mainPanel(), mainpanel::kGraph, ui::ATTR_XUSE_LABEL_STRINGS, 1);
    graph::SetXAxisMode(1, 1, 1);
    const gui::GraphLayout dated = look(mainPanel(), mainpanel::kGraph, "main_time_plot_dates");
    EXPECT_GE(dated.xLabels.size(), 2u);
    for (const gui::PlacedText& t : dated.xLabels) EXPECT_TRUE(t.text.contains("-2024 ")) << t.text.toStdString();

    look(analysis(), analysispanel::kOverview, "time_overview");
    const gui::GraphLayout overview = gui::layoutGraph(*ui::snapshotControl(analysis(), analysispanel::kOverview),
                                                       QSizeF(650, 200), gui::graphFont());
    EXPECT_TRUE(overview.yLabels.empty()) << "the overview's Y axis has no values";
    EXPECT_GE(overview.xLabels.size(), 3u);
}

TEST_F(ViewerGraphs, TheSpectrumReadsHarmonicOrders) {
    open(generate(0.5, 10.0f, "harmonics"));
    fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
    chooseKind(AnalysisHarmonics);
    int minute = -1;
    ui::GetIndexFromValue(analysis(), analysispanel::kResolution, minute, 60.0);
    ui::SetCtrlIndex(analysis(), analysispanel::kResolution, minute);
    ASSERT_EQ(fire(analysis(), analysispanel::kStart, ui::EVENT_COMMIT), 0);
    const int view = panels().harmonicsPanel;
    ASSERT_GT(view, 0);
    for (int phase : {1, kAllPhases}) {
        ui::SetCtrlVal(view, harmonicspanel::kPhase, phase);
        fire(view, harmonicspanel::kPhase, ui::EVENT_VAL_CHANGED);
        const gui::GraphLayout l = look(view, harmonicspanel::kGraph, "spectrum_phase_" + std::to_string(phase));
        ASSERT_GE(l.xLabels.size(), 5u);
        EXPECT_EQ(l.xLabels.front().text, "1");
        std::set<int> orders;
        for (size_t i = 0; i < l.xLabels.size(); ++i) {
            const int order = l.xLabels[i].text.toInt();
            EXPECT_GE(order, 1);
            EXPECT_LE(order, 40);
            EXPECT_DOUBLE_EQ(l.xGrid[i], harmonicOrderX(order)) << "under the middle of its bars";
            orders.insert(order);
        }
        EXPECT_EQ(orders.size(), l.xLabels.size());
        // Every bar stands inside the X range.
        const std::optional<ui::Control> spectrum = ui::snapshotControl(view, harmonicspanel::kGraph);
        for (const ui::Plot& p : spectrum->graph.plots)
            for (double x : *p.x) {
                EXPECT_GT(x, kSpectrumXMin);
                EXPECT_LT(x, kSpectrumXMax);
            }
    }
}

TEST_F(ViewerGraphs, TheEN50160DetailView) {
    open(generate(8.5, 10.0f));
    fire(analysis(), analysispanel::kTimeRestore, ui::EVENT_COMMIT);
    ASSERT_EQ(start(AnalysisEN50160), 0);
    const int protocol = panels().enProtocolPanel;
    ASSERT_GT(protocol, 0);
    for (int button : {DetailVoltage, DetailFrequencyWide}) {
        ASSERT_EQ(fire(protocol, button, ui::EVENT_COMMIT), 0);
        const int detail = panels().enDetailPanel;
        ASSERT_GT(detail, 0);
        const gui::GraphLayout l = look(detail, endetailpanel::kGraph, "en_detail_" + std::to_string(button));
        EXPECT_GE(l.xLabels.size(), 2u);
        EXPECT_GE(l.yLabels.size(), 3u);
        fire(detail, endetailpanel::kClose, ui::EVENT_COMMIT);
    }
}

}  // namespace
}  // namespace guitest
