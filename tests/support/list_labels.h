#pragma once
// The labels of a list control, in order (escapes kept); header-only, for
// suites that link the ui model.
#include <string>
#include <vector>

#include "platform/ui/lists.h"

namespace kdtest {

inline std::vector<std::string> listLabels(int panel, int control) {
    std::vector<std::string> out;
    int n = 0;
    ui::GetNumListItems(panel, control, n);
    for (int i = 0; i < n; ++i) {
        std::string label;
        ui::GetLabelFromIndex(panel, control, i, label);
        out.push_back(label);
    }
    return out;
}

}  // namespace kdtest
