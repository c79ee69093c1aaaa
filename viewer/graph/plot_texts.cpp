#include "viewer/graph/plot_texts.h"

#include "platform/fmt/fmt.h"

namespace viewer::graph {
namespace {

constexpr size_t kLongestAxisName = 29;
constexpr size_t kColorEscapeLength = 9;  // "\033fg" and six hex digits

}  // namespace

std::string cutAtSlash(const std::string& label) { return label.substr(0, label.find('/')); }

std::string legendRow(int color, const std::string& label) { return fmt::Fmt("\033fg%x[w6]%s", color, label); }

std::string legendLabel(const std::string& row) {
    return row.size() > kColorEscapeLength ? row.substr(kColorEscapeLength) : std::string();
}

std::string ratedRow(const std::string& label, int listWidth, double min, double max) {
    return fmt::Fmt("%s\033p%ic%f[p4]\033p%ic%f[p4]", label, listWidth * 100 / 223, min, listWidth * 180 / 223, max);
}

std::string periodicTitle(const std::string& head, float analysisResolution) {
    return fmt::Fmt("%s Presented values were averaged over %f seconds", head, analysisResolution);
}

std::string waveformTitle(const std::string& head, const std::string& eventLabel, bool german) {
    return fmt::Fmt(german ? "%s Abtastwerte gemessen am %s" : "%s Waveforms measured at %s", head, eventLabel);
}

std::string timePlotYName(const std::string& names, size_t shownLength, bool german) {
    std::string name = names.substr(0, shownLength);
    if (name.size() > kLongestAxisName) return german ? "Zeitplot" : "Time plot";
    return name;
}

std::string histogramXName(const std::string& names, bool german) {
    if (names.size() > kLongestAxisName) return german ? "Gemessene Werte" : "Measured values";
    return names;
}

std::string timeXName(bool german) { return german ? "Uhrzeit" : "Time"; }

std::string samplesXName(float samplingFrequency, bool german) {
    return fmt::Fmt(german ? "Abtastwerte, fs=%f[p2] Hz" : "Samples, fs=%f[p2] Hz", samplingFrequency);
}

std::string probabilityYName(bool german) { return german ? "Wahrscheinlichkeit / %" : "Probability / %"; }

std::string combinedYName(bool german) { return german ? "Kombination" : "Combined plot"; }

}  // namespace viewer::graph
