/*
 * Graph plot operations on the headless model. Every public call goes through withGraph, which
 * finds a graph control inside a model transaction and hands its Graph to a lambda; calls that
 * change plots record a GraphPlots change, while the readers pass changes as false. A graph keeps
 * its plots in a vector in drawing order, back first, and each new plot takes its handle from the
 * model's nextPlot counter. Data arrays are copied into shared vectors of double when plotted,
 * while shapes and text keep their corners in x1 to y2 and have no data vectors.
 */
#include "platform/ui/graph.h"

#include <algorithm>

#include "platform/ui/attributes.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"

namespace ui {

using detail::Txn;

namespace {

// Returns whatever fn returns; the change of the given kind is passed along only when changes is
// true.
template <class Fn>
int withGraph(int panel, int control, Fn fn, ChangeKind change = ChangeKind::GraphPlots, bool changes = true) {
    return detail::withControlOfKind(panel, control, detail::isGraph, detail::changeIf(changes, change),
                                     [&](Txn& t, Control& c) { return fn(t, c.graph); });
}

int add(int panel, int control, Plot plot) {
    return withGraph(panel, control, [&](Txn& t, Graph& g) {
        // The counter belongs to the model rather than the graph, so one handle sequence is shared
        // by every graph of the model.
        plot.handle = t.m.nextPlot++;
        g.plots.push_back(std::move(plot));
        return g.plots.back().handle;
    });
}

template <class T>
std::shared_ptr<const std::vector<double>> copy(const T* data, size_t n) {
    // Each element is converted to double; n 0 gives an empty vector rather than a null pointer.
    auto v = std::make_shared<std::vector<double>>(n);
    for (size_t i = 0; i < n; ++i) (*v)[i] = static_cast<double>(data[i]);
    return v;
}

Plot styled(PlotKind kind, const PlotStyle& s) {
    Plot p;
    p.kind = kind;
    p.color = s.color;
    p.plotStyle = s.plotStyle;
    p.pointStyle = s.pointStyle;
    p.lineStyle = s.lineStyle;
    // A frequency below 1 is raised to 1 here, so a zeroed style still plots every point.
    p.pointFrequency = std::max(1, s.pointFrequency);
    return p;
}

template <class TY>
int plotY(int panel, int control, const TY* y, size_t n, const PlotStyle& s) {
    // A null array is accepted only with n 0, which adds a plot with empty data.
    if (!y && n) return UIE_BAD_VALUE;
    Plot p = styled(PlotKind::Y, s);
    p.y = copy(y, n);
    return add(panel, control, std::move(p));
}

template <class TX, class TY>
int plotXY(int panel, int control, const TX* x, const TY* y, size_t n, const PlotStyle& s) {
    if ((!x || !y) && n) return UIE_BAD_VALUE;
    Plot p = styled(PlotKind::XY, s);
    p.x = copy(x, n);
    p.y = copy(y, n);
    return add(panel, control, std::move(p));
}

Plot shape(PlotKind kind, double x1, double y1, double x2, double y2, int color, int fill) {
    Plot p;
    p.kind = kind;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.color = color;
    // VAL_TRANSPARENT sets the flag and stores fill colour 0; any other value is stored as the
    // fill colour.
    p.transparentFill = fill == VAL_TRANSPARENT;
    p.fillColor = p.transparentFill ? 0 : fill;
    return p;
}

// Linear search by handle; the pointer returned points into the vector and is invalidated by any
// insertion or erase.
Plot* find(Graph& g, int handle) {
    for (auto& p : g.plots)
        if (p.handle == handle) return &p;
    return nullptr;
}

}  // namespace

int PlotY(int panel, int control, const double* y, size_t n, const PlotStyle& s) {
    return plotY(panel, control, y, n, s);
}
int PlotY(int panel, int control, const float* y, size_t n, const PlotStyle& s) {
    return plotY(panel, control, y, n, s);
}
int PlotXY(int panel, int control, const double* x, const double* y, size_t n, const PlotStyle& s) {
    return plotXY(panel, control, x, y, n, s);
}
int PlotXY(int panel, int control, const float* x, const float* y, size_t n, const PlotStyle& s) {
    return plotXY(panel, control, x, y, n, s);
}
int PlotXY(int panel, int control, const int* x, const double* y, size_t n, const PlotStyle& s) {
    return plotXY(panel, control, x, y, n, s);
}
int PlotXY(int panel, int control, const double* x, const float* y, size_t n, const PlotStyle& s) {
    return plotXY(panel, control, x, y, n, s);
}

int PlotLine(int panel, int control, double x1, double y1, double x2, double y2, int color) {
    return add(panel, control, shape(PlotKind::Line, x1, y1, x2, y2, color, VAL_TRANSPARENT));
}

int PlotRectangle(int panel, int control, double x1, double y1, double x2, double y2, int frameColor, int fillColor) {
    return add(panel, control, shape(PlotKind::Rectangle, x1, y1, x2, y2, frameColor, fillColor));
}

int PlotOval(int panel, int control, double x1, double y1, double x2, double y2, int frameColor, int fillColor) {
    return add(panel, control, shape(PlotKind::Oval, x1, y1, x2, y2, frameColor, fillColor));
}

int PlotText(int panel, int control, double x, double y, const std::string& text, const std::string& font,
             int textColor, int backColor) {
    // Text is anchored at one point, so both corners get it; the background colour takes the fill
    // path, so VAL_TRANSPARENT leaves it empty.
    Plot p = shape(PlotKind::Text, x, y, x, y, textColor, backColor);
    p.text = text;
    p.font = font;
    return add(panel, control, std::move(p));
}

int DeleteGraphPlot(int panel, int control, int plot, int /*refresh*/) {
    return withGraph(panel, control, [&](Txn&, Graph& g) {
        // Cursors pointing at a removed plot are unbound (plot 0, point -1); a negative handle
        // unbinds every cursor.
        auto detach = [&](int handle) {
            for (auto& c : g.cursors)
                if (handle < 0 || c.plot == handle) {
                    c.plot = 0;
                    c.pointIndex = -1;
                }
        };
        if (plot == -1) {
            g.plots.clear();
            detach(-1);
            return UIE_NO_ERROR;
        }
        auto it = std::find_if(g.plots.begin(), g.plots.end(), [&](auto& p) { return p.handle == plot; });
        // An unknown handle leaves both the plots and the cursors unchanged.
        if (it == g.plots.end()) return UIE_NO_SUCH_ITEM;
        g.plots.erase(it);
        detach(plot);
        return UIE_NO_ERROR;
    });
}

int RefreshGraph(int panel, int control) {
    // Apart from checking the handles, the only effect is the GraphPlots change that withGraph
    // records.
    return withGraph(panel, control, [](Txn&, Graph&) { return UIE_NO_ERROR; });
}

int SetPlotAttribute(int panel, int control, int plot, int attribute, int value) {
    return withGraph(panel, control, [&](Txn&, Graph& g) {
        Plot* p = find(g, plot);
        if (!p) return UIE_NO_SUCH_ITEM;
        switch (attribute) {
        case ATTR_TRACE_COLOR:
            p->color = value;
            break;
        case ATTR_PLOT_STYLE:
            p->plotStyle = value;
            break;
        case ATTR_LINE_STYLE:
            p->lineStyle = value;
            break;
        case ATTR_TRACE_POINT_STYLE:
            p->pointStyle = value;
            break;
        case ATTR_POINT_FREQUENCY:
            // Unlike styled, which raises a low frequency to 1, a set below 1 is rejected.
            if (value < 1) return UIE_BAD_VALUE;
            p->pointFrequency = value;
            break;
        case ATTR_PLOT_ZPLANE_POSITION: {
            // Position 0 is the front, which is drawn last.
            if (value != 0) return UIE_BAD_VALUE;
            // The plot is copied before the erase because p points into the vector; appending it
            // puts it last, which is the front.
            Plot moved = *p;
            g.plots.erase(g.plots.begin() + (p - g.plots.data()));
            g.plots.push_back(std::move(moved));
            break;
        }
        default:
            return UIE_BAD_ATTRIBUTE;
        }
        return UIE_NO_ERROR;
    });
}

int GetPlotAttribute(int panel, int control, int plot, int attribute, int& value) {
    return withGraph(
        panel, control,
        [&](Txn&, Graph& g) {
            Plot* p = find(g, plot);
            if (!p) return UIE_NO_SUCH_ITEM;
            switch (attribute) {
            case ATTR_TRACE_COLOR:
                value = p->color;
                break;
            case ATTR_PLOT_STYLE:
                value = p->plotStyle;
                break;
            case ATTR_LINE_STYLE:
                value = p->lineStyle;
                break;
            case ATTR_TRACE_POINT_STYLE:
                value = p->pointStyle;
                break;
            case ATTR_POINT_FREQUENCY:
                value = p->pointFrequency;
                break;
            case ATTR_PLOT_ZPLANE_POSITION:
                // Counts from the end of the vector: with three plots, the first one is at
                // position 3 - 1 - 0 = 2 and the last at 0.
                value = static_cast<int>(g.plots.data() + g.plots.size() - 1 - p);
                break;
            case ATTR_NUM_POINTS:
                // Counts the Y data, so shapes and text report 0; SetPlotAttribute has no case for
                // this attribute and rejects it.
                value = p->y ? static_cast<int>(p->y->size()) : 0;
                break;
            default:
                return UIE_BAD_ATTRIBUTE;
            }
            return UIE_NO_ERROR;
        },
        ChangeKind::GraphPlots, false);
}

int GetPlotNumPoints(int panel, int control, int plot, int& count) {
    return GetPlotAttribute(panel, control, plot, ATTR_NUM_POINTS, count);
}

int GetPlotData(int panel, int control, int plot, std::vector<double>& x, std::vector<double>& y) {
    return withGraph(
        panel, control,
        [&](Txn&, Graph& g) {
            Plot* p = find(g, plot);
            if (!p) return UIE_NO_SUCH_ITEM;
            // Shapes and text have no data vectors and return their two corners instead.
            if (!p->y) {
                x = {p->x1, p->x2};
                y = {p->y1, p->y2};
                return UIE_NO_ERROR;
            }
            y = *p->y;
            if (p->x) {
                x = *p->x;
            } else {
                // A Y plot of three points reads X values 0, 1 and 2.
                x.resize(y.size());
                for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i);
            }
            return UIE_NO_ERROR;
        },
        ChangeKind::GraphPlots, false);
}

int GetPlotHandles(int panel, int control, std::vector<int>& plots) {
    return withGraph(
        panel, control,
        [&](Txn&, Graph& g) {
            plots.clear();
            // Vector order is drawing order, so handles come out back to front.
            for (const auto& p : g.plots) plots.push_back(p.handle);
            return UIE_NO_ERROR;
        },
        ChangeKind::GraphPlots, false);
}

}  // namespace ui
