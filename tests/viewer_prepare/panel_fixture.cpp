/*
 * Reads every label of a panel's list control in index order, so the panel fixture's checks can
 * compare plain strings.
 */
#include "panel_fixture.h"

#include "platform/ui/lists.h"

namespace prep2test {

std::vector<std::string> PanelTest::labels(int panel, int control) const {
    int n = 0;
    ui::GetNumListItems(panel, control, n);
    std::vector<std::string> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ui::GetLabelFromIndex(panel, control, i, out[static_cast<size_t>(i)]);
    return out;
}

}  // namespace prep2test
