// Redraw time of a graph holding a plot of 1,000,000 points, drawn as the
// screen draws it: a snapshot of the control from the model, then the graph
// painter on a raster of the control's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <vector>

#include "gui/graph_painter.h"
#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "platform/ui/graph.h"
#include "platform/ui/panels.h"
#include "platform/ui/resources.h"
#include "platform/ui/view.h"

namespace {

// One application for the process, made offscreen unless QT_QPA_PLATFORM is already set; argc and
// argv are static because QApplication keeps referring to them for its whole lifetime.
QApplication& application() {
    static int argc = 1;
    static char name[] = "bench_gui_redraw";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// A panel with one 1000 x 500 graph holding one plot of n points.
int graphWithPlot(size_t n, bool xy, bool autoscale) {
    ui::resetModel();
    ui::PanelResource p{.id = 1, .title = "bench"};
    p.controls = {{.number = 1, .kind = ui::CtrlKind::Graph, .rect = {0, 0, 500, 1000}}};
    ui::registerResourceFile("bench.uir", {{p}, {}});
    int panel = ui::LoadPanel(0, "bench.uir", 1);
    // The plot area spans x 60 to 980 and y 20 to 460 inside the 1000 x 500 control.
    ui::SetCtrlAttribute(panel, 1, ui::ATTR_PLOT_AREA_LEFT, 60);
    ui::SetCtrlAttribute(panel, 1, ui::ATTR_PLOT_AREA_TOP, 20);
    ui::SetCtrlAttribute(panel, 1, ui::ATTR_PLOT_AREA_WIDTH, 920);
    ui::SetCtrlAttribute(panel, 1, ui::ATTR_PLOT_AREA_HEIGHT, 440);
    std::vector<double> x(n), y(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = static_cast<double>(i) * 0.2;
        // A slow sine of amplitude 230 with a ripple of amplitude 5, so the values stay within
        // -235 and 235, inside the manual y range of -250 to 250.
        y[i] = 230 * std::sin(static_cast<double>(i) * 0.001) + 5 * std::sin(static_cast<double>(i) * 0.7);
    }
    if (xy)
        ui::PlotXY(panel, 1, x.data(), y.data(), n, {.color = 0xFF0000});
    else
        ui::PlotY(panel, 1, y.data(), n, {.color = 0xFF0000});
    // With autoscale on, the axes are left to follow the data.
    if (!autoscale) ui::SetAxisRange(panel, 1, ui::VAL_MANUAL, 0, static_cast<double>(n), ui::VAL_MANUAL, -250, 250);
    return panel;
}

void redraw(benchmark::State& state, bool xy, bool autoscale) {
    application();
    int panel = graphWithPlot(static_cast<size_t>(state.range(0)), xy, autoscale);
    // One raster of the control's size, reused by every iteration.
    QImage image(1000, 500, QImage::Format_RGB32);
    for (auto _ : state) {
        // The snapshot is taken inside the loop, so each timed redraw includes copying the control
        // out of the model, as the screen does.
        auto c = ui::snapshotControl(panel, 1);
        QPainter painter(&image);
        gui::paintGraph(painter, *c, QSizeF(1000, 500));
        // Ending the painter finishes the drawing before the bits are touched.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Clears the panel so that a later benchmark starts from an empty model.
    ui::resetModel();
}

void BM_RedrawYPlot(benchmark::State& state) { redraw(state, false, false); }
void BM_RedrawXYPlotAutoscaled(benchmark::State& state) { redraw(state, true, true); }

}  // namespace

BENCHMARK(BM_RedrawYPlot)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawXYPlotAutoscaled)->Arg(1000000)->Unit(benchmark::kMillisecond);
