#include "viewer/open/overview_graph.h"

#include <string>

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
    // The first label and each on a new day carry the date: a project of
    // several days would read as hours alone.
    for (size_t i = 0; i < axis.labels.size(); ++i) {
        const OverviewLabel& label = axis.labels[i];
        std::string text = kd::LongRVT2Time(label.timeWord);
        if (i == 0 || label.dateWord != axis.labels[i - 1].dateWord)
            text = kd::LongRVT2Date(label.dateWord, kd::kViewerDateSeparator) + " " + text;
        ui::InsertAxisItem(panel, control, ui::VAL_XAXIS, -1, text, label.value);
    }
}

}  // namespace viewer
