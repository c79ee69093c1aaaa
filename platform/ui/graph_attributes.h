#pragma once
// Graph attributes handled for the Set/GetCtrlAttribute operations.
#include "platform/ui/model_types.h"

namespace ui::detail {

int setGraphNumber(Graph& g, int attribute, double value);
int getGraphNumber(const Graph& g, int attribute, double& value);
// The range an axis shows: the manual one, or that of the data when autoscaling.
void actualRange(const Graph& g, bool xAxis, double& min, double& max);

}  // namespace ui::detail
