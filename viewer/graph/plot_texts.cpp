/*
 * Builds every text of the main graph in English or German, and translates texts already shown
 * from one language to the other. The builders format their texts with fmt::Fmt. graphTextIn
 * matches whole names in kNames, then the samples prefix, then the title parts in kTitleParts, and
 * finally swaps a title's head through the label map. The tables have to hold the same words the
 * builders produce, or a shown text keeps its old language.
 */
#include "viewer/graph/plot_texts.h"

#include "platform/fmt/fmt.h"

namespace viewer::graph {
namespace {

constexpr size_t kLongestAxisName = 29;
constexpr size_t kColorEscapeLength = 9;  // "\033fg" and six hex digits

struct Words {
    const char* english;
    const char* german;
};
// Whole names, then the fixed parts of titles and names.
constexpr Words kNames[] = {
    {"Time", "Uhrzeit"},
    {"Time, s", "Zeit, s"},
    {"Time plot", "Zeitplot"},
    {"Probability / %", "Wahrscheinlichkeit / %"},
    {"Combined plot", "Kombination"},
    {"Measured values", "Gemessene Werte"},
};
constexpr Words kTitleParts[] = {
    {" Presented values were averaged over ",
     " Dargestellte Werte, gemittelt \xFC"
     "ber "},
    {" seconds", " Sekunden"},
    {" Waveforms measured at ", " Abtastwerte gemessen am "},
};
constexpr Words kSamplesName = {"Samples, fs=", "Abtastwerte, fs="};
constexpr const char* kHeadEnd = "  ";

// Changes only the first occurrence. The return value tells the caller whether the text contained
// that title part.
bool replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

// Going to German looks the label up as a key. Going to English searches the values in key order,
// so when two keys share a translation the first one wins.
std::string labelIn(const std::string& label, bool german, const std::map<std::string, std::string>& labels) {
    if (german) {
        const auto it = labels.find(label);
        return it == labels.end() ? label : it->second;
    }
    for (const auto& [english, translated] : labels)
        if (translated == label) return english;
    return label;
}

}  // namespace

std::string cutAtSlash(const std::string& label) { return label.substr(0, label.find('/')); }

std::string legendRow(int color, const std::string& label) { return fmt::Fmt("\033fg%x[w6]%s", color, label); }

std::string legendLabel(const std::string& row) {
    // A row of nine characters or fewer gives an empty label.
    return row.size() > kColorEscapeLength ? row.substr(kColorEscapeLength) : std::string();
}

std::string ratedRow(const std::string& label, int listWidth, double min, double max) {
    // Example: a width of 446 puts the minimum column at 200 and the maximum at 360 (integer
    // division).
    return fmt::Fmt("%s\033p%ic%f[p4]\033p%ic%f[p4]", label, listWidth * 100 / 223, min, listWidth * 180 / 223, max);
}

std::string periodicTitle(const std::string& head, float analysisResolution, bool german) {
    return fmt::Fmt(german ? "%s Dargestellte Werte, gemittelt \xFC"
                             "ber %f Sekunden"
                           : "%s Presented values were averaged over %f seconds",
                    head, analysisResolution);
}

std::string waveformTitle(const std::string& head, const std::string& eventLabel, bool german) {
    return fmt::Fmt(german ? "%s Abtastwerte gemessen am %s" : "%s Waveforms measured at %s", head, eventLabel);
}

std::string timePlotYName(const std::string& names, bool german) {
    // Example: a name list of 30 characters is replaced by the fixed name.
    if (names.size() > kLongestAxisName) return german ? "Zeitplot" : "Time plot";
    return names;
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

std::string graphTextIn(const std::string& text, bool german, const std::map<std::string, std::string>& labels) {
    // from and to swap with the direction: translating to German matches the English words, and
    // the other way round.
    auto from = [german](const Words& w) { return std::string(german ? w.english : w.german); };
    auto to = [german](const Words& w) { return std::string(german ? w.german : w.english); };
    for (const Words& w : kNames)
        if (text == from(w)) return to(w);
    std::string out = text;
    // Only the samples prefix is translated; the frequency and unit after it stay as they are.
    if (out.rfind(from(kSamplesName), 0) == 0) return to(kSamplesName) + out.substr(from(kSamplesName).size());
    bool titled = false;
    // replaceFirst sits left of ||, so every title part is tried even after one has matched.
    for (const Words& w : kTitleParts) titled = replaceFirst(out, from(w), to(w)) || titled;
    // Only a title carries a head; a name of the user's own stays as typed.
    const size_t headEnd = out.find(kHeadEnd);
    // The head is translated only when a title part matched; a text without the two blanks keeps
    // its start.
    if (titled && headEnd != std::string::npos)
        out = labelIn(out.substr(0, headEnd), german, labels) + out.substr(headEnd);
    return out;
}

}  // namespace viewer::graph
