// The placement of controls and labels from the model's rectangles.
#include "gui/panel_layout.h"

#include <gtest/gtest.h>

namespace {

using gui::LayoutItem;
using gui::layoutPanel;

LayoutItem control(int x, int y, int w, int h, QSize label = {}, int wanted = 0) {
    LayoutItem item;
    item.rect = QRect(x, y, w, h);
    item.label = label;
    item.wantedWidth = wanted;
    return item;
}

const QSize kLabel(50, 16);

TEST(PanelLayout, PutsEachLabelWhereNothingElseIs) {
    struct Case {
        const char* name;
        std::vector<LayoutItem> items;
        size_t labelled;
        QRect label;  // where the labelled item's label goes
    };
    const Case cases[] = {
        {"above when free", {control(20, 40, 100, 20, kLabel)}, 0, QRect(20, 22, 50, 16)},
        {"left when a control is above",
         {control(20, 10, 100, 20), control(80, 34, 100, 20, kLabel)}, 1, QRect(24, 36, 50, 16)},
        {"left of a tall control at its top",
         {control(20, 10, 100, 20), control(80, 34, 100, 80, kLabel)}, 1, QRect(24, 34, 50, 16)},
        {"above rather than left", {control(20, 40, 100, 20), control(124, 40, 100, 20, kLabel)}, 1,
         QRect(124, 22, 50, 16)},
    };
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
    const gui::PanelLayout l = layoutPanel(items);
    EXPECT_EQ(l.controls[0], QRect(10, 10, 200, 24));
    EXPECT_EQ(l.labels[1], QRect(10, 36, 110, 16));
    EXPECT_EQ(l.controls[1], QRect(10, 54, 600, 120));
    EXPECT_EQ(l.controls[2], QRect(10, 184, 200, 24)) << "the rows below keep their distance";
    EXPECT_EQ(l.controls[3], QRect(300, 10, 90, 24)) << "rows above stay";
    EXPECT_EQ(l.size, QSize(618, 216));
}

TEST(PanelLayout, MovesTheColumnsRightWhereANeighboursLabelReachesOver) {
    // Three fields 100 px apart with labels wider than that, and a button
    // under the first two.
    const std::vector<LayoutItem> items = {control(10, 40, 80, 20, QSize(113, 16)),
                                           control(100, 40, 80, 20, QSize(147, 16)),
                                           control(210, 40, 80, 20, QSize(119, 16)), control(100, 80, 80, 24)};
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
    const gui::PanelLayout l = layoutPanel(items);
    EXPECT_EQ(l.controls[0], QRect(10, 10, 330, 260));
    EXPECT_EQ(l.controls[1], QRect(10, 280, 80, 24));
    EXPECT_EQ(l.controls[2], QRect(350, 10, 80, 24));
}

TEST(PanelLayout, WidensTextsIntoFreeRoomAndKeepsClearOfTheEdge) {
    // The first button wants more than the room before its neighbour; the
    // second has room to its right; the top label would leave the window.
    const std::vector<LayoutItem> items = {control(10, 10, 60, 24, kLabel, 120), control(100, 10, 60, 24, {}, 90)};
    const gui::PanelLayout l = layoutPanel(items);
    EXPECT_EQ(l.shift, QPoint(0, 16));
    EXPECT_EQ(l.controls[0], QRect(10, 26, 84, 24));
    EXPECT_EQ(l.labels[0], QRect(10, 8, 50, 16));
    EXPECT_EQ(l.controls[1], QRect(100, 26, 90, 24));
    EXPECT_EQ(l.size, QSize(198, 58));
}

TEST(PanelLayout, GivesALargerWindowsRoomToWhatStretchesWhereNothingLiesBeyond) {
    std::vector<LayoutItem> items = {control(10, 10, 300, 200), control(320, 10, 100, 24), control(10, 220, 90, 24),
                                     control(320, 40, 100, 200)};
    items[0].stretches = items[3].stretches = true;
    const gui::PanelLayout l = layoutPanel(items);
    const gui::PanelLayout grown = gui::grownLayout(items, l, l.size + QSize(100, 50));
    EXPECT_EQ(grown.controls[0], QRect(10, 10, 300, 200)) << "a control to its right and one below";
    EXPECT_EQ(grown.controls[1], l.controls[1]);
    EXPECT_EQ(grown.controls[3], QRect(320, 40, 200, 250)) << "right and bottom are free";
    EXPECT_EQ(grown.size, l.size + QSize(100, 50));
}

}  // namespace
