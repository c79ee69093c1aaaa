// The placement of controls and labels from the model's rectangles.
#include "gui/panel_layout.h"

#include <gtest/gtest.h>

namespace {

using gui::LayoutItem;
using gui::layoutPanel;

// This builds a layout item from a rectangle, an optional label size and an optional wanted width.
// Unlabelled items keep a default QSize and come back with a null label rectangle.
LayoutItem control(int x, int y, int w, int h, QSize label = {}, int wanted = 0) {
    LayoutItem item;
    item.rect = QRect(x, y, w, h);
    item.label = label;
    item.wantedWidth = wanted;
    return item;
}

// This label size is shared by most cases: 50 wide and 16 tall.
const QSize kLabel(50, 16);

TEST(PanelLayout, PutsEachLabelWhereNothingElseIs) {
    struct Case {
        const char* name;
        std::vector<LayoutItem> items;
        size_t labelled;
        QRect label;  // where the labelled item's label goes
    };
    // Above, a label sits 2 px over its control, so y = 40 - 16 - 2 = 22. To the left it ends 6 px
    // before the control, so x = 80 - 50 - 6 = 24, and a 20-px control centres it at y 36. The
    // fourth case's left spot would be x 68 to 118, over control 0, so its label goes above.
    const Case cases[] = {
        {"above when free", {control(20, 40, 100, 20, kLabel)}, 0, QRect(20, 22, 50, 16)},
        {"left when a control is above",
         {control(20, 10, 100, 20), control(80, 34, 100, 20, kLabel)},
         1,
         QRect(24, 36, 50, 16)},
        {"left of a tall control at its top",
         {control(20, 10, 100, 20), control(80, 34, 100, 80, kLabel)},
         1,
         QRect(24, 34, 50, 16)},
        {"above rather than left",
         {control(20, 40, 100, 20), control(124, 40, 100, 20, kLabel)},
         1,
         QRect(124, 22, 50, 16)},
        {"left like the control above it in its column",
         {control(10, 10, 100, 20), control(80, 40, 100, 20, kLabel), control(80, 80, 100, 20, kLabel)},
         2,
         QRect(24, 82, 50, 16)},
    };
    // In each case the chosen label must match, no control may move, and no control may overlap
    // any label.
    for (const Case& c : cases) {
        const gui::PanelLayout l = layoutPanel(c.items);
        EXPECT_EQ(l.labels[c.labelled], c.label) << c.name;
        for (size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(l.controls[i], c.items[i].rect) << c.name << " moved control " << i;
            for (size_t j = 0; j < c.items.size(); ++j) {
                if (!l.labels[j].isNull()) {
                    EXPECT_FALSE(l.controls[i].intersects(l.labels[j])) << c.name;
                }
            }
        }
    }
}

TEST(PanelLayout, MovesTheRowsDownWhereALabelHasNoRoom) {
    // A button on top, a list under it whose label fits neither above nor
    // left of it, and a row below the list.
    const std::vector<LayoutItem> items = {control(10, 10, 200, 24), control(10, 40, 600, 120, QSize(110, 16)),
                                           control(10, 170, 200, 24), control(300, 10, 90, 24)};
    // Above the list, the label would overlap the button, and to the left it would start at x
    // -106. It goes to y 36 instead, 2 px below the button's bottom at 34. The list moves to 54,
    // 14 px down, and the row below moves the same 14.
    const gui::PanelLayout l = layoutPanel(items);
    EXPECT_EQ(l.controls[0], QRect(10, 10, 200, 24));
    EXPECT_EQ(l.labels[1], QRect(10, 36, 110, 16));
    EXPECT_EQ(l.controls[1], QRect(10, 54, 600, 120));
    EXPECT_EQ(l.controls[2], QRect(10, 184, 200, 24)) << "the rows below keep their distance";
    EXPECT_EQ(l.controls[3], QRect(300, 10, 90, 24)) << "rows above stay";
    // The size is the far edges plus 8: 610 + 8 wide and 208 + 8 tall.
    EXPECT_EQ(l.size, QSize(618, 216));
}

TEST(PanelLayout, MovesTheColumnsRightWhereANeighboursLabelReachesOver) {
    // Three fields 100 px apart with labels wider than that, and a button
    // under the first two.
    const std::vector<LayoutItem> items = {control(10, 40, 80, 20, QSize(113, 16)),
                                           control(100, 40, 80, 20, QSize(147, 16)),
                                           control(210, 40, 80, 20, QSize(119, 16)), control(100, 80, 80, 24)};
    // Label 0 spans x 10 to 123 above its field, so field 1 moves to 123 + 6 = 129. Its own label
    // then ends at 276, which puts field 2 at 282, and the button under field 1 moves with that
    // column.
    const gui::PanelLayout l = layoutPanel(items);
    EXPECT_EQ(l.controls[0], QRect(10, 40, 80, 20));
    EXPECT_EQ(l.controls[1], QRect(129, 40, 80, 20));
    EXPECT_EQ(l.controls[2], QRect(282, 40, 80, 20));
    EXPECT_EQ(l.controls[3], QRect(129, 80, 80, 24)) << "the columns move as a whole";
    for (size_t i = 0; i + 1 < items.size(); ++i) EXPECT_EQ(l.labels[i].y(), 22);
}

TEST(PanelLayout, MovesWhatLiesBelowATabControlThatNeedsMoreRoom) {
    std::vector<LayoutItem> items = {control(10, 10, 300, 200), control(10, 220, 80, 24), control(320, 10, 80, 24)};
    items[0].minimum = QSize(330, 260);
    // Growing to the tab control's minimum adds 60 in height and 30 in width. The control below
    // moves to 280 and the one beside it to 350, each keeping its 10-px gap.
    const gui::PanelLayout l = layoutPanel(items);
    EXPECT_EQ(l.controls[0], QRect(10, 10, 330, 260));
    EXPECT_EQ(l.controls[1], QRect(10, 280, 80, 24));
    EXPECT_EQ(l.controls[2], QRect(350, 10, 80, 24));
}

TEST(PanelLayout, WidensTextsIntoFreeRoomAndKeepsClearOfTheEdge) {
    // The first button wants more than the room before its neighbour; the
    // second has room to its right; the top label would leave the window.
    const std::vector<LayoutItem> items = {control(10, 10, 60, 24, kLabel, 120), control(100, 10, 60, 24, {}, 90)};
    // A label above control 0 would sit at y -8, so everything shifts down by 16. Control 0 can
    // widen only to 84, which leaves 6 px before its neighbour at 100; the second button gets its
    // full 90. The size is 190 + 8 by 50 + 8.
    const gui::PanelLayout l = layoutPanel(items);
    EXPECT_EQ(l.shift, QPoint(0, 16));
    EXPECT_EQ(l.controls[0], QRect(10, 26, 84, 24));
    EXPECT_EQ(l.labels[0], QRect(10, 8, 50, 16));
    EXPECT_EQ(l.controls[1], QRect(100, 26, 90, 24));
    EXPECT_EQ(l.size, QSize(198, 58));
}

// Each case adds 100 by 50 to the window. Stretching controls grow, and controls beyond them move
// by what the stretching ones gained.
TEST(PanelLayout, ALargerWindowsRoomGoesToTheLargestStretchingControlAndMovesWhatLiesBeyond) {
    struct Case {
        const char* name;
        std::vector<LayoutItem> items;
        std::vector<size_t> stretching;
        std::vector<QRect> grown;  // by 100 x 50
    };
    const Case cases[] = {
        {"a graph with buttons right of and below it, a list right of those",
         {control(10, 30, 300, 200), control(320, 30, 100, 24), control(10, 240, 90, 24),
          control(430, 30, 100, 300, kLabel)},
         {0, 3},
         {QRect(10, 30, 400, 250), QRect(420, 30, 100, 24), QRect(10, 290, 90, 24), QRect(530, 30, 100, 350)}},
        {"two graphs of one size side by side share the width; the row below stays",
         {control(10, 10, 200, 100), control(220, 10, 200, 100), control(10, 120, 410, 24)},
         {0, 1},
         {QRect(10, 10, 250, 150), QRect(270, 10, 250, 150), QRect(10, 170, 410, 24)}},
        {"a list below a graph gets its width; in the column beside, the larger list the height",
         {control(10, 10, 300, 200), control(10, 220, 300, 60), control(320, 10, 80, 100), control(320, 220, 80, 60)},
         {0, 1, 2, 3},
         {QRect(10, 10, 400, 250), QRect(10, 270, 400, 60), QRect(420, 10, 80, 150), QRect(420, 270, 80, 60)}},
    };
    for (const Case& c : cases) {
        std::vector<LayoutItem> items = c.items;
        for (size_t i : c.stretching) items[i].stretches = true;
        const gui::PanelLayout l = layoutPanel(items);
        // The grown layouts are compared to fixed rectangles, so the base layout must not have
        // shifted anything.
        ASSERT_EQ(l.shift, QPoint(0, 0)) << c.name;
        const QSize area = l.size + QSize(100, 50);
        const gui::PanelLayout grown = gui::grownLayout(items, l, area);
        EXPECT_EQ(grown.size, area) << c.name;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(grown.controls[i], c.grown[i]) << c.name << ": control " << i;
            if (!l.labels[i].isNull()) {
                // Each label must keep its offset from its control's top-left corner after
                // growing.
                EXPECT_EQ(grown.labels[i].topLeft() - grown.controls[i].topLeft(),
                          l.labels[i].topLeft() - l.controls[i].topLeft())
                    << c.name << ": label " << i << " stays with its control";
            }
        }
    }
}

TEST(PanelLayout, GrowingNeverPutsOneControlOnAnotherNorOutOfTheWindow) {
    // Stretching and fixed controls of many sizes on a grid, the stretching
    // ones of varied sizes so that bands start and end inside others.
    std::vector<LayoutItem> items;
    // The 25 controls sit on a 110 by 70 grid, with odd rows moved 7 px right. Widths run from 40
    // to 91 and heights from 20 to 42. Items with row + column divisible by 3 get a 30 by 14
    // label, and those with row * column mod 3 equal to 1 stretch.
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            const int w = 40 + 17 * ((row * 3 + column) % 4), h = 20 + 11 * ((row + column * 2) % 3);
            items.push_back(control(10 + 110 * column + 7 * (row % 2), 10 + 70 * row, w, h,
                                    (row + column) % 3 ? QSize() : QSize(30, 14)));
            items.back().stretches = (row * column) % 3 == 1;
        }
    const gui::PanelLayout l = layoutPanel(items);
    // The window grows by a single pixel, in one direction at a time, and by a great deal.
    for (QSize more : {QSize(1, 1), QSize(37, 0), QSize(0, 53), QSize(900, 700)}) {
        const QSize area = l.size + more;
        const gui::PanelLayout grown = gui::grownLayout(items, l, area);
        std::vector<QRect> parts;
        for (size_t i = 0; i < items.size(); ++i) {
            parts.push_back(grown.controls[i]);
            if (!grown.labels[i].isNull()) parts.push_back(grown.labels[i]);
            // No control may shrink below its base size.
            EXPECT_GE(grown.controls[i].width(), l.controls[i].width());
            EXPECT_GE(grown.controls[i].height(), l.controls[i].height());
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            // Every control and label must lie inside the window, and no two may meet.
            EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(parts[i])) << i;
            for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(parts[i].intersects(parts[j])) << i << " " << j;
        }
    }
}

}  // namespace
