#pragma once
// The numbers of the main graph's plot kinds, combinations, zoom modes and
// cursors, as the main panel's rings and the graph carry them.
namespace viewer::graph {

enum PlotKind {
    PlotTime = 0,
    PlotHistogram = 1,
    PlotCumulative = 2,
    PlotHistogramKeepNames = 3,  // drawn like a histogram, the axis names left as they are
    PlotCombined = 4,
};

enum CombineOperation {
    CombineSum = 0,
    CombineDifference = 1,
    CombineProduct = 2,
    CombineQuotient = 3,
    CombineXY = 4,
};

enum ZoomMode { ZoomOff = 0, ZoomX = 1, ZoomY = 2, ZoomXY = 3 };

enum GraphCursor { RedCursor = 1, BlackCursor = 2, FirstZoomCursor = 3, SecondZoomCursor = 4 };

// Bins of the histograms.
inline constexpr int kHistogramBins = 256;

}  // namespace viewer::graph
