/*
 * Fills list rings from vectors of labelled float items, and turns checklist states into bit masks
 * and back, with bit i standing for item i.
 */
#include "agent/params/ring_items.h"

#include "platform/ui/lists.h"

namespace agent {

int fillRing(int panel, int control, const std::vector<RingItem>& items) {
    int status = ui::ClearListCtrl(panel, control);
    if (status < 0) return status;
    for (const RingItem& item : items) {
        // Index -1 appends, so the ring keeps the vector's order.
        status = ui::InsertListItem(panel, control, -1, item.label, static_cast<double>(item.value));
        if (status < 0) return status;
    }
    return 0;
}

int checkedMask(int panel, int control, int count) {
    int mask = 0;
    for (int i = 0; i < count; ++i) {
        int checked = 0;
        // An item whose state cannot be read counts as unchecked; e.g. items 0 and 2 checked give
        // 1 + 4 = 5.
        if (ui::IsListItemChecked(panel, control, i, checked) >= 0 && checked) mask |= 1 << i;
    }
    return mask;
}

void checkFromMask(int panel, int control, int count, int mask) {
    for (int i = 0; i < count; ++i) ui::CheckListItem(panel, control, i, (mask >> i) & 1);
}

}  // namespace agent
