/*
 * Reads back what the headless UI shows: every line of a text box, and the dimmed attribute of a
 * main menu bar item.
 */
#include "tests/viewer_app/viewer_fixture.h"

#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/menus.h"
#include "platform/ui/textbox.h"

namespace viewertest {

std::vector<std::string> ViewerTest::textBox(int panel, int control) {
    int n = 0;
    ui::GetNumTextBoxLines(panel, control, n);
    std::vector<std::string> lines(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ui::GetTextBoxLine(panel, control, i, lines[static_cast<size_t>(i)]);
    return lines;
}

int ViewerTest::dimmedItem(int item) {
    // Stays -1 if the attribute call does not write it.
    int dimmed = -1;
    ui::GetMenuBarAttribute(panels().mainMenuBar, item, ui::ATTR_MENU_DIMMED, dimmed);
    return dimmed;
}

}  // namespace viewertest
