/*
 * Works out the range each graph axis shows, and reads and writes the graph's numeric and axis
 * attributes. An autoscaled axis takes its range from the plots' finite values, widened by
 * autoscaleRange. A manual axis keeps its stored min and max, and these also stand in while an
 * autoscaled axis has no value. The public functions check their arguments first, then reach the
 * graph control through withGraph, with changes true for those that alter it.
 */
#include "platform/ui/axes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/attributes.h"
#include "platform/ui/graph_attributes.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"

namespace ui {

using detail::Txn;

namespace detail {

namespace {

// The smallest and largest finite value the graph's plots give an axis;
// lo > hi when there is none.
void dataSpan(const Graph& g, bool xAxis, double& lo, double& hi) {
    // Starts empty, with lo at +infinity and hi at -infinity, so when no finite value comes lo
    // stays above hi.
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    auto take = [&](double v) {
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    for (const auto& p : g.plots) {
        // A plot with y values gives X its x values, or without them the sample indices 0 to
        // size-1; for example, 50 samples give X from 0 to 49.
        if (p.y) {
            if (xAxis) {
                if (p.x)
                    for (double v : *p.x) take(v);
                else if (!p.y->empty()) {
                    take(0);
                    take(static_cast<double>(p.y->size() - 1));
                }
            } else {
                for (double v : *p.y) take(v);
            }
        } else {
            // A plot without y values gives its coordinates; a Text plot has only its first point.
            take(xAxis ? p.x1 : p.y1);
            if (p.kind != PlotKind::Text) take(xAxis ? p.x2 : p.y2);
        }
    }
}

// Whether any plot of the graph gives the axis a finite value, as dataSpan
// would take one; it stops at the first, so a graph of long plots costs no
// scan of them.
bool anyValue(const Graph& g, bool xAxis) {
    auto anyFinite = [](const std::vector<double>& values) {
        return std::any_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    // Follows the cases of dataSpan one by one, so scaledToNothing agrees with actualRange falling
    // back to the stored range.
    return std::any_of(g.plots.begin(), g.plots.end(), [&](const Plot& p) {
        if (!p.y)
            return std::isfinite(xAxis ? p.x1 : p.y1) ||
                   (p.kind != PlotKind::Text && std::isfinite(xAxis ? p.x2 : p.y2));
        if (!xAxis) return anyFinite(*p.y);
        return p.x ? anyFinite(*p.x) : !p.y->empty();
    });
}

}  // namespace

// True for an autoscaled axis with no finite value to scale to; actualRange then shows the stored
// min and max.
bool scaledToNothing(const Graph& g, bool xAxis) { return (xAxis ? g.x : g.y).autoscale && !anyValue(g, xAxis); }

void actualRange(const Graph& g, bool xAxis, double& min, double& max) {
    const Axis& axis = xAxis ? g.x : g.y;
    if (!axis.autoscale) {
        min = axis.min;
        max = axis.max;
        return;
    }
    double lo = 0, hi = 0;
    dataSpan(g, xAxis, lo, hi);
    // With no finite value, the stored range is used, as for a manual axis.
    if (lo > hi) {
        min = axis.min;
        max = axis.max;
    } else {
        autoscaleRange(lo, hi, min, max);
    }
}

// Adds three percent of the span beyond each end that is not at zero: lo 2 and hi 12 give 1.7 to
// 12.3, and lo 0 and hi 10 give 0 to 10.3.
void autoscaleRange(double lo, double hi, double& min, double& max) {
    constexpr double kShare = 0.03, kFlatShare = 0.1;
    min = lo;
    max = hi;
    if (lo == hi) {
        // A flat curve: a tenth of its value either side, never across zero
        // (a level that is never negative gets no negative axis).
        if (lo == 0) {
            // Zero on its own has no tenth to take, so the axis runs from 0 to 1.
            max = 1;
            return;
        }
        // For example, a level of 5 gives 4.5 to 5.5, and a level of -5 gives -5.5 to -4.5.
        const double room = std::fabs(lo) * kFlatShare;
        min = lo - room;
        max = hi + room;
        return;
    }
    // A little room beyond the outermost values, so that curves, bars and
    // points are not drawn on the frame; an end at zero stays where it is,
    // as the base line of bars and histograms.
    const double room = (hi - lo) * kShare;
    if (lo != 0) min = lo - room;
    if (hi != 0) max = hi + room;
}

int setGraphNumber(Graph& g, int attribute, double value) {
    // The value is cut toward zero, so 2.9 sets 2 divisions, and a flag is on only for a value of
    // magnitude 1 or more (0.5 turns it off).
    int i = static_cast<int>(value);
    switch (attribute) {
    case ATTR_XDIVISIONS:
    case ATTR_YDIVISIONS:
        if (i < 1) return UIE_BAD_VALUE;
        (attribute == ATTR_XDIVISIONS ? g.x : g.y).divisions = i;
        return UIE_NO_ERROR;
    case ATTR_XUSE_LABEL_STRINGS:
        g.x.useLabelStrings = i != 0;
        return UIE_NO_ERROR;
    case ATTR_YUSE_LABEL_STRINGS:
        g.y.useLabelStrings = i != 0;
        return UIE_NO_ERROR;
    case ATTR_PLOT_AREA_TOP:
        g.plotArea.top = i;
        // Setting any plot-area attribute marks the area as set by the program, and after that
        // reportPlotArea no longer overwrites it.
        g.plotAreaSet = true;
        return UIE_NO_ERROR;
    case ATTR_PLOT_AREA_LEFT:
        g.plotArea.left = i;
        g.plotAreaSet = true;
        return UIE_NO_ERROR;
    case ATTR_PLOT_AREA_HEIGHT:
        g.plotArea.height = i;
        g.plotAreaSet = true;
        return UIE_NO_ERROR;
    case ATTR_PLOT_AREA_WIDTH:
        g.plotArea.width = i;
        g.plotAreaSet = true;
        return UIE_NO_ERROR;
    case ATTR_NUM_CURSORS:
        if (i < 0 || i > 4) return UIE_BAD_VALUE;
        g.numCursors = i;
        // An active cursor beyond the new count goes back to 1.
        if (g.activeCursor > i) g.activeCursor = 1;
        return UIE_NO_ERROR;
    case ATTR_ACTIVE_CURSOR:
        // Only an existing cursor, 1 to numCursors, can be made active.
        if (i < 1 || i > g.numCursors) return UIE_NO_SUCH_ITEM;
        g.activeCursor = i;
        return UIE_NO_ERROR;
    case ATTR_GRAPH_BGCOLOR:
        g.color = i;
        return UIE_NO_ERROR;
    case ATTR_XLABEL_VISIBLE:
        g.x.labelsVisible = i != 0;
        return UIE_NO_ERROR;
    case ATTR_YLABEL_VISIBLE:
        g.y.labelsVisible = i != 0;
        return UIE_NO_ERROR;
    case ATTR_YFORMAT_SCALING:
        g.yLabelScaling = i != 0;
        return UIE_NO_ERROR;
    case ATTR_YFORMAT_EXPONENT:
        g.yLabelExponent = i;
        return UIE_NO_ERROR;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int getGraphNumber(const Graph& g, int attribute, double& value) {
    switch (attribute) {
    case ATTR_XDIVISIONS:
        value = g.x.divisions;
        return UIE_NO_ERROR;
    case ATTR_YDIVISIONS:
        value = g.y.divisions;
        return UIE_NO_ERROR;
    case ATTR_XUSE_LABEL_STRINGS:
        value = g.x.useLabelStrings;
        return UIE_NO_ERROR;
    case ATTR_YUSE_LABEL_STRINGS:
        value = g.y.useLabelStrings;
        return UIE_NO_ERROR;
    case ATTR_PLOT_AREA_TOP:
        value = g.plotArea.top;
        return UIE_NO_ERROR;
    case ATTR_PLOT_AREA_LEFT:
        value = g.plotArea.left;
        return UIE_NO_ERROR;
    case ATTR_PLOT_AREA_HEIGHT:
        value = g.plotArea.height;
        return UIE_NO_ERROR;
    case ATTR_PLOT_AREA_WIDTH:
        value = g.plotArea.width;
        return UIE_NO_ERROR;
    case ATTR_NUM_CURSORS:
        value = g.numCursors;
        return UIE_NO_ERROR;
    case ATTR_ACTIVE_CURSOR:
        value = g.activeCursor;
        return UIE_NO_ERROR;
    case ATTR_GRAPH_BGCOLOR:
        value = g.color;
        return UIE_NO_ERROR;
    case ATTR_XLABEL_VISIBLE:
        value = g.x.labelsVisible;
        return UIE_NO_ERROR;
    case ATTR_YLABEL_VISIBLE:
        value = g.y.labelsVisible;
        return UIE_NO_ERROR;
    case ATTR_YFORMAT_SCALING:
        value = g.yLabelScaling;
        return UIE_NO_ERROR;
    case ATTR_YFORMAT_EXPONENT:
        value = g.yLabelExponent;
        return UIE_NO_ERROR;
    // Read only: setGraphNumber rejects this attribute.
    case ATTR_YNAME_LENGTH:
        value = static_cast<double>(g.y.name.size());
        return UIE_NO_ERROR;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

}  // namespace detail

namespace {

template <class Fn>
int withGraph(int panel, int control, bool changes, Fn fn) {
    // changes is true for the setters and false for the getters and for reportPlotArea.
    return detail::withControlOfKind(panel, control, detail::isGraph, detail::changeIf(changes, ChangeKind::GraphAxes),
                                     [&](Txn&, Control& c) { return fn(c.graph); });
}

Axis* axisOf(Graph& g, int axis) {
    if (axis == VAL_XAXIS) return &g.x;
    if (axis == VAL_LEFT_YAXIS) return &g.y;
    return nullptr;
}

int checkMode(int mode, double min, double max) {
    // Autoscale and lock ignore min and max; manual needs a finite range with min below max, so 0
    // to 0 is refused.
    if (mode == VAL_AUTOSCALE || mode == VAL_LOCK) return UIE_NO_ERROR;
    if (mode != VAL_MANUAL) return UIE_BAD_VALUE;
    if (!std::isfinite(min) || !std::isfinite(max) || min >= max) return UIE_BAD_RANGE;
    return UIE_NO_ERROR;
}

void applyMode(const Graph& g, Axis& a, bool xAxis, int mode, double min, double max) {
    if (mode == VAL_AUTOSCALE) {
        a.autoscale = true;
    } else if (mode == VAL_LOCK) {
        // Read before autoscale is cleared, so actualRange still computes the autoscaled range
        // from the data, which the axis then keeps as fixed.
        detail::actualRange(g, xAxis, a.min, a.max);
        a.autoscale = false;
    } else {
        a.autoscale = false;
        a.min = min;
        a.max = max;
    }
}

}  // namespace

int SetAxisScalingMode(int panel, int control, int axis, int mode, double min, double max) {
    // Checked before the graph is looked up, so a bad mode or range changes nothing.
    int status = checkMode(mode, min, max);
    if (status < 0) return status;
    return withGraph(panel, control, true, [&](Graph& g) {
        Axis* a = axisOf(g, axis);
        if (!a) return UIE_BAD_VALUE;
        applyMode(g, *a, axis == VAL_XAXIS, mode, min, max);
        return UIE_NO_ERROR;
    });
}

int GetAxisScalingMode(int panel, int control, int axis, int& mode, double& min, double& max) {
    return withGraph(panel, control, false, [&](Graph& g) {
        Axis* a = axisOf(g, axis);
        if (!a) return UIE_BAD_VALUE;
        // A locked axis reads as VAL_MANUAL. An autoscaled axis gives the range actualRange works
        // out rather than its stored one.
        mode = a->autoscale ? VAL_AUTOSCALE : VAL_MANUAL;
        detail::actualRange(g, axis == VAL_XAXIS, min, max);
        return UIE_NO_ERROR;
    });
}

int SetAxisRange(int panel, int control, int xMode, double xMin, double xMax, int yMode, double yMin, double yMax) {
    int status = checkMode(xMode, xMin, xMax);
    // Both axes are checked before either is changed, so one bad mode leaves both as they were.
    if (status >= 0) status = checkMode(yMode, yMin, yMax);
    if (status < 0) return status;
    return withGraph(panel, control, true, [&](Graph& g) {
        applyMode(g, g.x, true, xMode, xMin, xMax);
        applyMode(g, g.y, false, yMode, yMin, yMax);
        return UIE_NO_ERROR;
    });
}

int GetAxisRange(int panel, int control, int& xMode, double& xMin, double& xMax, int& yMode, double& yMin,
                 double& yMax) {
    int status = GetAxisScalingMode(panel, control, VAL_XAXIS, xMode, xMin, xMax);
    // A failure on X leaves the Y outputs unwritten.
    if (status < 0) return status;
    return GetAxisScalingMode(panel, control, VAL_LEFT_YAXIS, yMode, yMin, yMax);
}

int ClearAxisItems(int panel, int control, int axis) {
    return withGraph(panel, control, true, [&](Graph& g) {
        Axis* a = axisOf(g, axis);
        if (!a) return UIE_BAD_VALUE;
        // Removes every label string of the axis; its useLabelStrings flag is left as it is.
        a->labels.clear();
        return UIE_NO_ERROR;
    });
}

int InsertAxisItem(int panel, int control, int axis, int index, const std::string& text, double value) {
    return withGraph(panel, control, true, [&](Graph& g) {
        Axis* a = axisOf(g, axis);
        if (!a) return UIE_BAD_VALUE;
        int n = static_cast<int>(a->labels.size());
        // -1 appends. Otherwise the index runs from 0 to the count, and the count also appends.
        if (index == -1) index = n;
        if (index < 0 || index > n) return UIE_INDEX_RANGE;
        a->labels.insert(a->labels.begin() + index, AxisLabel{text, value});
        return UIE_NO_ERROR;
    });
}

int GetNumAxisItems(int panel, int control, int axis, int& count) {
    return withGraph(panel, control, false, [&](Graph& g) {
        Axis* a = axisOf(g, axis);
        if (!a) return UIE_BAD_VALUE;
        count = static_cast<int>(a->labels.size());
        return UIE_NO_ERROR;
    });
}

int reportPlotArea(int panel, int control, const Rect& area) {
    return withGraph(panel, control, false, [&](Graph& g) {
        // The front end reports the area it drew; that area is kept only while the program has set
        // none of the plot-area attributes.
        if (!g.plotAreaSet) g.plotArea = area;
        return UIE_NO_ERROR;
    });
}

}  // namespace ui
