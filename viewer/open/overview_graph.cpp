#include "viewer/open/overview_graph.h"

#include "platform/ui/attributes.h"
#include "platform/ui/axes.h"
#include "platform/ui/controls.h"
#include "shared/time_text.h"

namespace viewer {

void showTimeAxis(int panel, int control, const TimeAxis& axis) {
    // The overview's Y axis only carries the bar of the analysis window: it has no values to read.
    ui::SetCtrlAttribute(panel, control, ui::ATTR_YLABEL_VISIBLE, 0);
    ui::ClearAxisItems(panel, control, ui::VAL_XAXIS);
    if (axis.setScaling) ui::SetAxisScalingMode(panel, control, ui::VAL_XAXIS, ui::VAL_MANUAL, axis.xMin, axis.xMax);
    if (!axis.labels.empty()) ui::SetCtrlAttribute(panel, control, ui::ATTR_XUSE_LABEL_STRINGS, 1);
    for (const OverviewLabel& label : axis.labels)
        ui::InsertAxisItem(panel, control, ui::VAL_XAXIS, -1, kd::LongRVT2Time(label.timeWord), label.value);
}

}  // namespace viewer
