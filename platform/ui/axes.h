#pragma once
// Graph axes: manual or automatic scaling, with the range actually shown
// readable in both modes, and label strings. A manual range with
// min >= max or a value that is not finite is refused and changes nothing.
#include <string>

namespace ui {

// axis: VAL_XAXIS or VAL_LEFT_YAXIS; mode: VAL_MANUAL, VAL_AUTOSCALE or VAL_LOCK.
int SetAxisScalingMode(int panel, int control, int axis, int mode, double min, double max);
int GetAxisScalingMode(int panel, int control, int axis, int& mode, double& min, double& max);
int SetAxisRange(int panel, int control, int xMode, double xMin, double xMax, int yMode, double yMin,
                 double yMax);
int GetAxisRange(int panel, int control, int& xMode, double& xMin, double& xMax, int& yMode, double& yMin,
                 double& yMax);

int ClearAxisItems(int panel, int control, int axis);
int InsertAxisItem(int panel, int control, int axis, int index, const std::string& text, double value);
int GetNumAxisItems(int panel, int control, int axis, int& count);

}  // namespace ui
