#pragma once
// The control the context menu's commands act on. Graphs are named by the
// handle of their panel; the text and table results by their panel's
// resource id, as in the names of their report files. Panel handles start at
// 1000, so the two never meet.
#include "viewer/panels/kdview_ids.h"

namespace viewer {

struct OutputTarget {
    int panel = 0, control = 0;
    bool operator==(const OutputTarget&) const = default;
};

inline constexpr OutputTarget kProtocolText{kENProtocolPanelId, enprotocolpanel::kText};
inline constexpr OutputTarget kDescriptionText{kDescriptionPanelId, descriptionpanel::kText};
inline constexpr OutputTarget kStatisticsTable{kStatisticsPanelId, statisticspanel::kTable};
inline constexpr OutputTarget kDipsTable{kDipsPanelId, dipspanel::kTable};

// The items of the context menu a target offers.
enum class TargetKind { Graph, Text, Table };

OutputTarget outputTarget();
void setOutputTarget(OutputTarget target);

// Dims the context-menu items the kind does not offer (insert as object
// always) and runs the context menu over panel at the mouse position.
void runContextMenu(TargetKind kind, int panel, int top, int left);

}  // namespace viewer
