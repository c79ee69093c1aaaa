#pragma once
// One dip or swell on the main graph; its curve points become recordList.
#include <string>

namespace viewer {

// Dip file n (isDip) or swell file n with pre history half-waves before it
// and an X axis post half-waves beyond it. A missing file only dims the
// rated-plot toggle.
void showDipEvent(const std::string& projectPath, int n, int pre, int post, bool isDip);

}  // namespace viewer
