#pragma once
// Graph attributes handled for the Set/GetCtrlAttribute operations.
#include "platform/ui/model_types.h"

namespace ui::detail {

int setGraphNumber(Graph& g, int attribute, double value);
int getGraphNumber(const Graph& g, int attribute, double& value);
// The range an axis shows: the manual one, or that of the data when
// autoscaling (see autoscaleRange). Drawing and the mapping of the mouse
// both use it.
void actualRange(const Graph& g, bool xAxis, double& min, double& max);
// True when an autoscaled axis has no data to scale to: the range it shows
// is the one left from before, which no plot of the graph gives any more.
bool scaledToNothing(const Graph& g, bool xAxis);
// The autoscaled range of data from lo to hi (lo <= hi, both finite): 3 % of
// the span to spare at either end that is not zero; a flat level v gets a
// tenth of v either side, and 0 the range 0 to 1.
void autoscaleRange(double lo, double hi, double& min, double& max);

}  // namespace ui::detail
