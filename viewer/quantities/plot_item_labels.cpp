/*
 * Builds the ordered plot-item labels for each analysis kind that has a plot list, using
 * printf-style formats that number channels, phases and harmonic orders. plotItemLabels picks the
 * builder by kind, and plotItemsReplaceList says which kinds empty the list first. The order of
 * the pushes is the order of the items, so inserting a label shifts every later item.
 */
#include "viewer/quantities/plot_item_labels.h"

#include "platform/fmt/fmt.h"
#include "shared/records.h"
#include "viewer/prepare/analysis_kind.h"

namespace viewer {
namespace {

using Labels = std::vector<std::string>;

// "format" with the numbers first to last.
void numbered(Labels& out, const char* format, int first, int last) {
    // Inclusive at both ends: first 1 and last 4 add four labels; a first greater than last adds
    // none.
    for (int i = first; i <= last; ++i) out.push_back(fmt::Fmt(format, i));
}

// Harmonic labels name the order first and the phase second; the phase is the
// outer run, as in the records.
void harmonics(Labels& out, const char* format, int orders) {
    // With N orders, label h of phase p lands at (p - 1) * N + h - 1 within its block, so every
    // order of phase 1 comes before phase 2; for N 2 that is h,p = 1 1, 2 1, 1 2, 2 2, 1 3, 2 3.
    for (int p = 1; p <= 3; ++p)
        for (int h = 1; h <= orders; ++h) out.push_back(fmt::Fmt(format, h, p));
}

Labels harmonicLabels() {
    Labels l;
    numbered(l, "Utrms%i / V", 1, 4);
    numbered(l, "Itrms%i / A", 1, 4);
    numbered(l, "Uthd%i / %%", 1, 3);
    numbered(l, "Ithd%i / %%", 1, 3);
    l.push_back(fmt::Fmt("f / Hz"));
    harmonics(l, "Uharm%i %i / V", kd::kHarmonicOrders);
    harmonics(l, "Iharm%i %i / A", kd::kHarmonicOrders);
    return l;
}

Labels unbalanceLabels() {
    Labels l;
    numbered(l, "Utrms %i / V", 1, 3);
    numbered(l, "Itrms %i / A", 1, 3);
    numbered(l, "Phi(U) %i / deg.", 1, 3);
    numbered(l, "Phi(I) %i / deg", 1, 3);
    // The fixed labels also go through fmt::Fmt, so their %% is handled the same way as in the
    // numbered formats.
    for (const char* f :
         {"Upos / V", "Uneg / V", "Uzero / V", "Unbalance / %%", "f / Hz", "U12 / V", "U13 / V", "U23 / V"})
        l.push_back(fmt::Fmt(f));
    return l;
}

Labels flickerLabels() {
    Labels l;
    // The outer loop is the quantity: each quantity gets its three phases before the next one
    // starts, for example Utrms 1 to 3 and then Itrms 1 to 3.
    for (const char* f : {"Utrms %i / V", "Itrms %i / A", "dU %i", "dI %i", "P %i / W", "Q %i / VAr", "S %i / VA",
                          "dP %i", "dQ %i", "dS %i", "Pst %i", "PF %i"})
        numbered(l, f, 1, 3);
    return l;
}

// The custom record holds every measured value in its own order (word 2 + v
// is value v), so its list names them in that order, 279 items.
Labels customLabels() {
    Labels l;
    numbered(l, "Utrms %i / V", 1, 4);
    numbered(l, "Itrms %i / A", 1, 4);
    numbered(l, "f %i / Hz", 1, 3);
    numbered(l, "P %i / W", 1, 3);
    numbered(l, "Q %i / VAr", 1, 3);
    numbered(l, "S %i / VA", 1, 3);
    numbered(l, "PF %i", 1, 3);
    numbered(l, "Uthd %i / %%", 1, 3);
    numbered(l, "Ithd %i / %%", 1, 3);
    numbered(l, "Pst %i", 1, 4);
    numbered(l, "Phi U %i / deg.", 1, 3);
    numbered(l, "Phi I %i / deg.", 1, 3);
    harmonics(l, "Uharm%i %i / V", kd::kHarmonicOrders);
    harmonics(l, "Iharm%i %i / A", kd::kHarmonicOrders);
    return l;
}

Labels signallingLabels() {
    Labels l;
    numbered(l, "Usign %i / V", 1, 3);
    return l;
}

Labels inputLabels() {
    Labels l;
    numbered(l, "AInp. %i", 1, 8);
    numbered(l, "DInp. %i", 1, 8);
    return l;
}

}  // namespace

std::vector<std::string> plotItemLabels(int kind) {
    switch (kind) {
    case AnalysisCustom:
        return customLabels();
    case AnalysisHarmonics:
        return harmonicLabels();
    case AnalysisUnbalance:
        return unbalanceLabels();
    case AnalysisFlicker:
        return flickerLabels();
    case AnalysisSignalling:
        return signallingLabels();
    case AnalysisInputs:
        return inputLabels();
    default:
        return {};
    }
}

// Relies on the kinds from AnalysisCustom to AnalysisFlicker forming one contiguous numeric range;
// any kind numbered between them also empties the list.
bool plotItemsReplaceList(int kind) { return kind >= AnalysisCustom && kind <= AnalysisFlicker; }

}  // namespace viewer
