#pragma once
// Graph plots. Every plot keeps its data for readback and gets a handle > 0.
// Values that are not finite are gaps in the drawing.
#include <cstddef>
#include <string>
#include <vector>

namespace ui {

struct PlotStyle {
    int color = 0;
    int plotStyle = 0;   // VAL_THIN_LINE, VAL_SCATTER, VAL_VERTICAL_BAR, ...
    int pointStyle = 0;  // VAL_NO_POINT, VAL_SOLID_CIRCLE, ...
    int lineStyle = 0;   // VAL_SOLID, ...
    int pointFrequency = 1;
};

int PlotY(int panel, int control, const double* y, size_t n, const PlotStyle& style);
int PlotY(int panel, int control, const float* y, size_t n, const PlotStyle& style);
int PlotXY(int panel, int control, const double* x, const double* y, size_t n, const PlotStyle& style);
int PlotXY(int panel, int control, const float* x, const float* y, size_t n, const PlotStyle& style);
int PlotXY(int panel, int control, const int* x, const double* y, size_t n, const PlotStyle& style);
int PlotXY(int panel, int control, const double* x, const float* y, size_t n, const PlotStyle& style);
int PlotLine(int panel, int control, double x1, double y1, double x2, double y2, int color);
// fillColor VAL_TRANSPARENT leaves the inside empty.
int PlotRectangle(int panel, int control, double x1, double y1, double x2, double y2, int frameColor, int fillColor);
int PlotOval(int panel, int control, double x1, double y1, double x2, double y2, int frameColor, int fillColor);
// font: "application", "menu", "meta" or any font name; backColor may be VAL_TRANSPARENT.
int PlotText(int panel, int control, double x, double y, const std::string& text, const std::string& font,
             int textColor, int backColor);

// plot -1 deletes every plot.
int DeleteGraphPlot(int panel, int control, int plot, int refresh = 1);
int RefreshGraph(int panel, int control);

int SetPlotAttribute(int panel, int control, int plot, int attribute, int value);
int GetPlotAttribute(int panel, int control, int plot, int attribute, int& value);
int GetPlotNumPoints(int panel, int control, int plot, int& count);
// Y plots read their X values as 0, 1, 2, ...
int GetPlotData(int panel, int control, int plot, std::vector<double>& x, std::vector<double>& y);
int GetPlotHandles(int panel, int control, std::vector<int>& plots);  // back to front

}  // namespace ui
