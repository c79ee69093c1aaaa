#pragma once
// Graph axes: manual or automatic scaling, with the range actually shown
// readable in both modes, and label strings. A manual range with
// min >= max or a value that is not finite is refused and changes nothing.
#include <string>

#include "platform/ui/model_types.h"

namespace ui {

// axis: VAL_XAXIS or VAL_LEFT_YAXIS; mode: VAL_MANUAL, VAL_AUTOSCALE or VAL_LOCK.
int SetAxisScalingMode(int panel, int control, int axis, int mode, double min, double max);
int GetAxisScalingMode(int panel, int control, int axis, int& mode, double& min, double& max);
int SetAxisRange(int panel, int control, int xMode, double xMin, double xMax, int yMode, double yMin, double yMax);
int GetAxisRange(int panel, int control, int& xMode, double& xMin, double& xMax, int& yMode, double& yMin,
                 double& yMax);

int ClearAxisItems(int panel, int control, int axis);
int InsertAxisItem(int panel, int control, int axis, int index, const std::string& text, double value);
int GetNumAxisItems(int panel, int control, int axis, int& count);

// Where the front end drew the plot area of a graph it lays out itself, in
// pixels of the control as its mouse positions are, so that ATTR_PLOT_AREA_*
// read back what the user sees. Ignored once the program set the area; it
// fires no event and draws nothing anew.
int reportPlotArea(int panel, int control, const Rect& area);

}  // namespace ui
