#pragma once
// The texts of the main graph: legend and rated-list rows, the title and the
// axis names per plot kind, in English or German.
#include <map>
#include <string>

namespace viewer::graph {

// The label up to (not including) its first "/": the unit part goes.
std::string cutAtSlash(const std::string& label);

// Legend row: the colour escape with six hex digits, then the label.
std::string legendRow(int color, const std::string& label);
// The label of a legend row without its colour escape (its first nine characters).
std::string legendLabel(const std::string& row);

// Rated-list row: label, then minimum and maximum with four decimals in two
// columns placed at 100/223 and 180/223 of the list's width.
std::string ratedRow(const std::string& label, int listWidth, double min, double max);

// Title of the time, histogram and combined plots.
std::string periodicTitle(const std::string& head, float analysisResolution, bool german);
std::string waveformTitle(const std::string& head, const std::string& eventLabel, bool german);

// Y name of a time plot: the name list of the items drawn, whole, or
// "Time plot" when it is over 29 characters.
std::string timePlotYName(const std::string& names, bool german);
// X name of a histogram: the name list, or "Measured values" when over 29 characters.
std::string histogramXName(const std::string& names, bool german);

std::string timeXName(bool german);
std::string samplesXName(float samplingFrequency, bool german);
std::string probabilityYName(bool german);
std::string combinedYName(bool german);

// A title or axis name shown on a graph, as it reads in the language chosen
// (german or English): the fixed words of the texts above and of the dip view
// change; a title's head (the ring label before its two blanks) changes by
// labels, the German label file's texts by their English ones.
std::string graphTextIn(const std::string& text, bool german, const std::map<std::string, std::string>& labels);

inline constexpr const char* kRatedPlotHead = "Rated plot";

}  // namespace viewer::graph
