/*
 * Implements the graph cursor calls on top of one helper, withCursor. It finds a graph control,
 * checks the cursor number and runs a lambda on the graph and the cursor, and each caller passes
 * whether the call changes anything. Snap-mode cursors are placed on a data point of a plot and
 * take that point's X (its index when the plot has no X data) and its Y. Free-form cursors keep
 * any finite position.
 */
#include "platform/ui/cursors.h"

#include <cmath>
#include <limits>

#include "platform/ui/attributes.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"

namespace ui {

using detail::Txn;

namespace {

template <class Fn>
int withCursor(int panel, int control, int cursor, bool changes, Fn fn) {
    const auto onCursor = [&](Txn&, Control& c) -> int {
        Graph& g = c.graph;
        // Cursor numbers start at 1: with numCursors 2, cursors 1 and 2 map to slots 0 and 1,
        // while 0 or 3 gives UIE_NO_SUCH_ITEM.
        if (cursor < 1 || cursor > g.numCursors) return UIE_NO_SUCH_ITEM;
        return fn(g, g.cursors[static_cast<size_t>(cursor - 1)]);
    };
    return detail::withControlOfKind(panel, control, detail::isGraph,
                                     detail::changeIf(changes, ChangeKind::GraphCursors), onCursor);
}

// Only plots that have Y data count, so a handle whose plot lacks Y data is treated as not found.
const Plot* plotOf(const Graph& g, int handle) {
    for (const auto& p : g.plots)
        if (p.handle == handle && p.y) return &p;
    return nullptr;
}

// Without X data a point's X is its index, so point 3 of a Y-only plot sits at X = 3.
double xAt(const Plot& p, size_t i) { return p.x ? (*p.x)[i] : static_cast<double>(i); }

int putOnPoint(Cursor& cur, const Plot& p, int index) {
    // An index outside the plot's Y data is rejected and leaves the cursor unchanged.
    if (index < 0 || static_cast<size_t>(index) >= p.y->size()) return UIE_INDEX_RANGE;
    cur.plot = p.handle;
    cur.pointIndex = index;
    cur.x = xAt(p, static_cast<size_t>(index));
    cur.y = (*p.y)[static_cast<size_t>(index)];
    return UIE_NO_ERROR;
}

}  // namespace

int SetGraphCursor(int panel, int control, int cursor, double x, double y) {
    return withCursor(panel, control, cursor, true, [&](Graph& g, Cursor& cur) {
        // Non-finite positions are refused in both modes before anything is written.
        if (!std::isfinite(x) || !std::isfinite(y)) return UIE_BAD_VALUE;
        if (cur.mode == CursorMode::Free) {
            cur.x = x;
            cur.y = y;
            return UIE_NO_ERROR;
        }
        const Plot* p = plotOf(g, cur.plot);
        // Only when the cursor's plot is not found does this fall back to the first plot with
        // non-empty Y data; a found but empty plot is not replaced.
        for (size_t k = 0; !p && k < g.plots.size(); ++k)
            if (g.plots[k].y && !g.plots[k].y->empty()) p = &g.plots[k];
        // With no usable data, a snap cursor keeps the requested position as given, like a
        // free-form one.
        if (!p || p->y->empty()) {
            cur.x = x;
            cur.y = y;
            return UIE_NO_ERROR;
        }
        // A linear nearest-X search with strict less-than, so ties keep the earlier point: with X
        // data {0, 2, 4}, x = 3 snaps to index 1.
        size_t best = 0;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < p->y->size(); ++i) {
            double d = std::fabs(xAt(*p, i) - x);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return putOnPoint(cur, *p, static_cast<int>(best));
    });
}

int GetGraphCursor(int panel, int control, int cursor, double& x, double& y) {
    return withCursor(panel, control, cursor, false, [&](Graph&, Cursor& cur) {
        x = cur.x;
        y = cur.y;
        return UIE_NO_ERROR;
    });
}

int SetActiveGraphCursor(int panel, int control, int cursor) {
    return withCursor(panel, control, cursor, true, [&](Graph& g, Cursor&) {
        g.activeCursor = cursor;
        return UIE_NO_ERROR;
    });
}

int GetActiveGraphCursor(int panel, int control, int& cursor) {
    Txn t;
    int status;
    Control* c = t.control(panel, control, status);
    if (!c) return status;
    if (c->kind != CtrlKind::Graph) return UIE_WRONG_KIND;
    // Returns the stored number as it is, without the range check that withCursor applies.
    cursor = c->graph.activeCursor;
    return UIE_NO_ERROR;
}

int SetGraphCursorIndex(int panel, int control, int cursor, int plot, int index) {
    return withCursor(panel, control, cursor, true, [&](Graph& g, Cursor& cur) {
        // The plot must exist with Y data. The cursor's mode is not checked, so a free-form cursor
        // is also moved onto the point.
        const Plot* p = plotOf(g, plot);
        if (!p) return UIE_NO_SUCH_ITEM;
        return putOnPoint(cur, *p, index);
    });
}

int GetGraphCursorIndex(int panel, int control, int cursor, int& plot, int& index) {
    return withCursor(panel, control, cursor, false, [&](Graph&, Cursor& cur) {
        plot = cur.plot;
        index = cur.pointIndex;
        return UIE_NO_ERROR;
    });
}

int SetCursorAttribute(int panel, int control, int cursor, int attribute, int value) {
    return withCursor(panel, control, cursor, true, [&](Graph&, Cursor& cur) {
        switch (attribute) {
        case ATTR_CURSOR_COLOR:
            cur.color = value;
            return UIE_NO_ERROR;
        case ATTR_CROSS_HAIR_STYLE:
            cur.crossHairStyle = value;
            return UIE_NO_ERROR;
        case ATTR_CURSOR_POINT_STYLE:
            cur.pointStyle = value;
            return UIE_NO_ERROR;
        case ATTR_CURSOR_MODE:
            // Only the two listed modes are accepted; any other value changes nothing and returns
            // UIE_BAD_VALUE.
            if (value != VAL_FREE_FORM && value != VAL_SNAP_TO_POINT) return UIE_BAD_VALUE;
            cur.mode = value == VAL_SNAP_TO_POINT ? CursorMode::SnapToPoint : CursorMode::Free;
            return UIE_NO_ERROR;
        default:
            return UIE_BAD_ATTRIBUTE;
        }
    });
}

int GetCursorAttribute(int panel, int control, int cursor, int attribute, int& value) {
    return withCursor(panel, control, cursor, false, [&](Graph&, Cursor& cur) {
        switch (attribute) {
        case ATTR_CURSOR_COLOR:
            value = cur.color;
            return UIE_NO_ERROR;
        case ATTR_CROSS_HAIR_STYLE:
            value = cur.crossHairStyle;
            return UIE_NO_ERROR;
        case ATTR_CURSOR_POINT_STYLE:
            value = cur.pointStyle;
            return UIE_NO_ERROR;
        case ATTR_CURSOR_MODE:
            value = cur.mode == CursorMode::SnapToPoint ? VAL_SNAP_TO_POINT : VAL_FREE_FORM;
            return UIE_NO_ERROR;
        default:
            return UIE_BAD_ATTRIBUTE;
        }
    });
}

}  // namespace ui
