#pragma once
// Items of the float rings (ranges, clamps, sampling frequencies) and the
// checklist bit masks the setup panels read and write.
#include <string>
#include <vector>

namespace agent {

struct RingItem {
    std::string label;
    float value = 0;
};

// Clears the ring and inserts the items in order. Values are stored as the
// float they are, so a float field of the parameters selects its item
// exactly. Returns the first failing status, or 0.
int fillRing(int panel, int control, const std::vector<RingItem>& items);

// Sum of 2^i over the checked items i < count; 0 when none is checked.
int checkedMask(int panel, int control, int count);
// Checks item i < count when bit i of mask is set, unchecks it otherwise.
void checkFromMask(int panel, int control, int count, int mask);

}  // namespace agent
