#pragma once
// The main graph's X axis as a time axis: record times under the division
// lines, or plain numbers with autoscaling; and a time grid of its own on
// another graph.
namespace viewer::graph {

// mode 1 labels the X axis with record times, mode 0 makes it numeric and
// autoscaled; withDate 1 puts the date before the time; whole 1 lays the axis
// out over all of recordList from X = 0, whole 0 relabels the range shown.
// Then the cursor read-outs (main panel controls 10, 9, 8) are refreshed.
void SetXAxisMode(int mode, int withDate, int whole);

// After a zoom: relabels the range shown when the X axis shows record times.
void ResizeAxis();

// Grid lines in colour and, with withLabels 1, date and time labels of
// recordList under the vertical lines; recordsPerLabel X units per record.
// verticalLines -1 (the only value used) lets the spacing be computed;
// reserved is not used. Returns 0.
int DrawCustomAxis(int panel, int control, int colour, int reserved, int verticalLines, int horizontalLines,
                   int withLabels, int recordsPerLabel);

}  // namespace viewer::graph
