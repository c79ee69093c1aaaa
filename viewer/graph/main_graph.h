#pragma once
// Small reads and writes of the main window that the graph's routines share.
#include <initializer_list>
#include <string>

namespace viewer::graph {

int mainPanel();
int graphPanel();
inline constexpr int kMainGraph = 2;

void setDimmed(int panel, std::initializer_list<int> controls, int dimmed);

// Menu item 19: labels with the date.
int dateWithTime();
// True when the German texts are chosen (word 0 of the viewer settings).
bool germanTexts();
// The X axis shows its label strings (record times).
bool xShowsRecordTimes();

struct AxisRange {
    bool autoscale = true;
    double min = 0, max = 0;
};
AxisRange axisRange(int axis);
void setAutoscale(int axis);
// The label of checklist 29's row `item` ("" when there is none).
std::string plotItemLabel(int item);
// Deletes a plot and clears the handle when it is one.
void deletePlot(int& handle);
// Y labels scaled by 10^exponent (on) or plain (off).
void setYLabelScaling(bool on, int exponent);
void setYLabelScaling(bool on);

}  // namespace viewer::graph
