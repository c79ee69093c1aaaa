#pragma once
// The panel on which the user chooses the kinds of data a copy or a
// sub-project takes: shown as loaded, all five items checked.
#include <array>

namespace viewer {

// Waits for its OK, then switches the wait cursor on and gives the check
// marks; false when the panel cannot be loaded.
bool chooseCopyContents(std::array<bool, 5>& checked);

}  // namespace viewer
