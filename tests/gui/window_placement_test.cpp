// Where a window opens over another: centred on it, clear of its menu bar
// where there is room, never beyond the screen.
#include "gui/window_placement.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(WindowPlacement, CentredOnTheOpenerClearOfItsMenuBarAndOnTheScreen) {
    const QRect screen(0, 0, 1600, 1000);
    const struct {
        const char* name;
        QRect opener;
        // keepClearAbove is the smallest top the frame may take, and INT_MIN sets none. With 60, a
        // 1200x900 frame centred on the screen at top 50 moves down to 60. A 980-high frame would
        // then pass the bottom edge, so it keeps top 20 = 1000 - 980.
        int keepClearAbove;
        QSize frame;
        QPoint expected;
    } cases[] = {
        {"centred on a window in the middle", QRect(400, 200, 800, 600), INT_MIN, QSize(200, 100), QPoint(700, 450)},
        {"centred on the whole screen", screen, INT_MIN, QSize(400, 300), QPoint(600, 350)},
        {"opener at the bottom right: pulled onto the screen", QRect(1400, 900, 200, 100), INT_MIN, QSize(400, 300),
         QPoint(1200, 700)},
        {"opener at the top left: pulled onto the screen", QRect(-50, -20, 100, 60), INT_MIN, QSize(400, 300),
         QPoint(0, 0)},
        {"a tall window stays below the menu bar", screen, 60, QSize(1200, 900), QPoint(200, 60)},
        {"too tall to clear the menu bar: on the screen all the same", screen, 60, QSize(1200, 980), QPoint(200, 20)},
        {"larger than the screen: its top left corner shows", screen, INT_MIN, QSize(1700, 1100), QPoint(0, 0)},
    };
    // Third case traced: a 400x300 frame centred on (1400,900,200,100) starts at (1300,800), which
    // puts its far corner at (1700,1100). That is past the 1600x1000 screen, so it is pulled back
    // to (1200,700).
    for (const auto& c : cases)
        EXPECT_EQ(gui::openingPlace(c.opener, c.keepClearAbove, c.frame, screen), c.expected) << c.name;
}

}  // namespace
