#pragma once
// Moving through the events of the current analysis: the main panel's event
// list and its four buttons, the main panel's analysis-kind ring, the double
// click that starts an analysis, and the copy dialog's kinds checklist.
#include <optional>

namespace viewer {

enum class EventStep { First, Back, Forward, Last };

// Where a button moves from the current index c of a list of n rows; nothing
// when it stays. The dip analysis moves the main list itself and stops at its
// ends; the other analyses show the event at the clamped index.
std::optional<int> eventStepTarget(EventStep step, bool dipAnalysis, int c, int n);

int cbEventChange(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbFirstEvent(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbBackEvent(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbForwardEvent(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbLastEvent(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbAnalysisMode(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbStartTime(int panel, int control, int event, void* data, int eventData1, int eventData2);
int cbEventsList(int panel, int control, int event, void* data, int eventData1, int eventData2);

}  // namespace viewer
