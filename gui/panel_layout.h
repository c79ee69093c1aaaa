#pragma once
// Where a panel's controls and labels go on screen. The model's rectangles
// come from resources drawn for another toolkit's fonts, so they are the
// starting point, not the answer: a control whose text needs more room takes
// the free room to its right; a control that needs more than its rectangle
// moves what lies below and right of it away; a label goes above its control,
// or to its left, wherever nothing else is (to its left first where the
// control above it in its column has its label there); where neither is free the rows
// from that control down move down (or, for a neighbour's label on the same
// row, the columns from it rightwards move right) until the label fits; the
// whole then moves clear of the window's edge. A larger window gives its
// extra room to the largest control that stretches (a graph, list or text
// box) in each band of rows and of columns; what lies right of or below it
// moves with the window's edge.
#include <QRect>
#include <QSize>
#include <vector>

namespace gui {

struct LayoutItem {
    QRect rect;              // the model's rectangle
    QSize label;             // the size of its label's text; empty for none
    int wantedWidth = 0;     // the width its own text needs (0: the model's)
    QSize minimum;           // the least it can show itself whole in (a tab control's sheets)
    bool stretches = false;  // takes the room a larger window gives
};

struct PanelLayout {
    std::vector<QRect> controls;  // one per item
    std::vector<QRect> labels;    // one per item; null for none
    QPoint shift;                 // what was added to the model's coordinates at the edge
    QSize size;                   // the content size that shows everything
};

PanelLayout layoutPanel(const std::vector<LayoutItem>& items);

// The layout in a content area of `area`: the stretching controls grow by
// the extra room, the controls beyond them move by it, and nothing comes to
// lie on anything else. A lower area (down to leastHeight) takes its
// height from the stretching controls the same way; a narrower one keeps
// the layout's width, since texts read across would be cut.
PanelLayout grownLayout(const std::vector<LayoutItem>& items, const PanelLayout& layout, QSize area);

// The least content height the layout shrinks to: its stretching controls
// keep two thirds of their height, and nothing comes to touch anything else.
int leastHeight(const std::vector<LayoutItem>& items, const PanelLayout& layout);

}  // namespace gui
