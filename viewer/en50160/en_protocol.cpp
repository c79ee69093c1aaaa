#include "viewer/en50160/en_protocol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/fmt/fmt.h"
#include "platform/ui/popup.h"
#include "shared/fixed_text.h"
#include "shared/time_text.h"
#include "viewer/en50160/report_file.h"
#include "viewer/prepare/missing_value.h"

namespace viewer {

const float harmonicLimits[40] = {
    0,     2,    5,    1,    6,     0.5f, 5,     0.5f, 1.5f,  0.5f, 3.5f,  0.2f, 3,    0.2f,
    0.3f,  0.2f, 2,    0.2f, 1.5f,  0.2f, 0.2f,  0.2f, 0.74f, 0.2f, 0.7f,  0.2f, 0.2f, 0.2f,
    0.63f, 0.2f, 0.6f, 0.2f, 0.58f, 0.2f, 0.56f, 0.2f, 0.53f, 0.2f, 0.52f, 0.2f,
};

namespace {

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

const char* verdictText(bool pass) { return pass ? "pass" : "fail"; }

// 100 minus the truncated percentage of values outside.
float percentWithin(int64_t outside, int64_t count) {
    return static_cast<float>(100 - (100 * outside) / std::max<int64_t>(count, 1));
}

struct Section {
    const char* boxName[2];
    int blanksBefore;
    int boxDashes;
    const char* fileName[2];
    bool threePhase;
    bool boxEmptyLine;
    enum Kind { Other, Slow, Harmonics } kind;
    const char* boxColumnRight;  // what follows "Required"/"Sollwert" in box column line 2
};

const Section kSlow{{"SLOW VOLTAGE VARIATIONS",
                     "LANGSAME SPANNUNGS\xC4"
                     "NDERUNGEN"},
                    34,
                    92,
                    {"SLOW VOLTAGE VARIATIONS",
                     "LANGSAME SPANNUNGS\xC4"
                     "NDERUNGEN"},
                    true,
                    true,
                    Section::Slow,
                    ""};
const Section kThd{{"TOTAL HARMONICS DISTORTION", "TOTAL HARMONICS DISTORTION"},
                   16,
                   59,
                   {"TOTAL HARMONICS DISTORTION", "TOTAL HARMONICS DISTORTION"},
                   true,
                   true,
                   Section::Other,
                   ""};
const Section kHarmonics{
    {"HARMONICS", "Oberschwingungen"}, 42, 92, {"HARMONICS", "Harmonische"}, true, true, Section::Harmonics, ""};
const Section kFrequency{
    {"FREQUENCY", "FREQUENZ"}, 16, 59, {"FREQUENCY", "FREQUENZ"}, false, false, Section::Other, "          "};
const Section kUnbalance{
    {"UNBALANCE", "UNSYMMETRIE"}, 16, 59, {"UNBALANCE", "UNSYMMETRIE"}, false, true, Section::Other, "           "};
const Section kFlicker{
    {"FLICKER (PLT)", "FLICKER (PLT)"}, 16, 59, {"FLICKER", "FLICKER"}, true, true, Section::Other, ""};

void writeHeading(const Section& s, int language, ENProtocol& out) {
    const bool de = language == 1;
    auto& box = out.boxLines;
    auto& file = out.fileLines;
    box.push_back("");
    box.push_back(blanks(s.blanksBefore) + s.boxName[language]);
    box.push_back(std::string(static_cast<size_t>(s.boxDashes), '-'));
    if (s.boxEmptyLine) box.push_back("");
    if (!de) {
        box.push_back("Value" + blanks(40) + "Tolerance range, %" + blanks(6) +
                      "Percentage of values within tolerance range");
    } else if (s.kind == Section::Harmonics) {
        box.push_back("Wert" + blanks(41) + "Toleranzbereich, %" + blanks(8) +
                      "Percentage of values within tolerance range");
    } else if (s.kind == Section::Slow) {
        box.push_back("Value" + blanks(40) + "Toleranzbereich, %" + blanks(6) +
                      "Prozentanteil der Werte innerhalb des Toleranzbereiches");
    } else {
        box.push_back("Wert" + blanks(41) + "Toleranzbereich, %" + blanks(7) +
                      "Prozentanteil der Werte innerhalb des Toleranzbereiches");
    }
    const std::string required = de ? "Sollwert" : "Required";
    const std::string calculated = de ? "Berechnung" : "Calculated";
    if (s.threePhase)
        box.push_back(blanks(68) + required + blanks(2) + "UL1" + blanks(11) + "UL2" + blanks(11) + "UL3");
    else
        box.push_back(blanks(68) + required + s.boxColumnRight + calculated);

    file.push_back("");
    file.push_back(blanks(42) + s.fileName[language]);
    file.push_back(std::string(92, '-'));
    file.push_back("");
    const std::string tail = s.threePhase ? "\t\t\t" : "";
    if (!de)
        file.push_back("Value\tTolerance range, %\tPercentage of values within tolerance range" + tail);
    else if (s.kind == Section::Harmonics)
        file.push_back("Wert\tToleranzbereich, %\tProzentanteil der Werte innerhalb des Toleranzbereihes\t\t\t");
    else
        file.push_back("Wert\tToleranzbereich, %\tProzentanteil der Werte innerhalb des Toleranzbereiches" + tail);
    file.push_back(s.threePhase ? "\t\t" + required + "\tUL1\tUL2\tUL3" : "\t\t" + required + "\t" + calculated);
}

// A three-phase row: prefix, then one verdict per phase appended.
struct ThreePhaseRow {
    std::string box, file;
    bool flicker = false;
    void add(float pct, bool pass) {
        box = fmt::Fmt("%s%f[w6p2]%% %s", box, pct, verdictText(pass)) + blanks(2);
        file = fmt::Fmt(flicker ? "%s\t%f[w6p2]%%%s" : "%s\t%f[w6p2]%% %s", file, pct, verdictText(pass));
    }
    void write(ENProtocol& out) const {
        out.boxLines.push_back(box);
        out.fileLines.push_back(file);
    }
};

void addVerdict(ENProtocol& out, int criterion, int phase, float pct, bool pass, int led, double barX,
                bool wideBand = false) {
    out.verdicts.push_back({criterion, phase, wideBand, pct, pass, led, barX});
}

// Criteria whose values are one float per phase and record.
template <class Value, class Inside>
void threePhaseCriterion(const ENProtocolInput& in, int criterion, const int leds[3], double barBase, ThreePhaseRow row,
                         Value value, Inside inside, ENProtocol& out) {
    const auto n = static_cast<int64_t>(in.records.size());
    for (int p = 0; p < 3; ++p) {
        int64_t outside = 0;
        for (const ENRecord& r : in.records)
            if (!inside(value(r, p))) ++outside;
        const float pct = percentWithin(outside, n);
        const bool pass = pct >= 95.0f;
        row.add(pct, pass);
        addVerdict(out, criterion, p, pct, pass, leds[p], barBase + 0.2 * p);
    }
    row.write(out);
}

void slowVoltage(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kSlow, in.language, out);
    const double un = in.referenceVoltage;
    const double lo = 0.9 * un, hi = 1.1 * un;
    ThreePhaseRow row;
    row.box = fmt::Fmt(std::string(de ? "10 min Effektivwert" + blanks(23) : "R.M.S.value over 10 min" + blanks(24)) +
                           "%f[w6p2] - %f[w6p2]" + blanks(8) + "95%%" + blanks(2),
                       lo, hi);
    row.file = fmt::Fmt(
        de ? "10 min Effektivwert\t%f[w6p2] - %f[w6p2]\t95%%" : "R.M.S.value over 10 min\t%f[w6p2] - %f[w6p2]\t95%%",
        lo, hi);
    const int leds[3] = {16, 15, 14};
    threePhaseCriterion(
        in, ENSlowVoltage, leds, 0.8, row, [](const ENRecord& r, int p) { return r.U[p]; },
        [&](float v) { return lo <= v && v <= hi; }, out);
}

void thd(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kThd, in.language, out);
    ThreePhaseRow row;
    const std::string lead = de ? "THD der Spannung \xFC"
                                  "ber 10 Minuten"
                                : "THD of supply voltage over 10 min";
    row.box = fmt::Fmt(lead + blanks(14) + "0%% --- 8%%" + blanks(14) + "95%%" + blanks(2));
    row.file = fmt::Fmt(lead + "\t0%% --- 8%%\t95%%");
    const int leds[3] = {7, 6, 5};
    threePhaseCriterion(
        in, ENThd, leds, 1.8, row, [](const ENRecord& r, int p) { return r.Uthd[p]; },
        [](float v) { return v <= 8.0f; }, out);
}

void flicker(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kFlicker, in.language, out);
    ThreePhaseRow row;
    row.flicker = true;
    const std::string lead = de ? "Langzeit-Flickerst\xE4"
                                  "rke (2 Stunden)"
                                : "Long-term flicker severity over 2 hours";
    row.box = fmt::Fmt(lead + blanks(8) + "0 --- 1 p.u." + blanks(11) + "95%%" + blanks(2));
    row.file = fmt::Fmt(lead + "\t0 --- 1 p.u.\t95%%");
    const int leds[3] = {10, 9, 8};
    threePhaseCriterion(
        in, ENFlicker, leds, 6.8, row, [](const ENRecord& r, int p) { return r.Plt[p]; },
        [](float v) { return v <= 1.0f; }, out);
}

// Order 1: the mean fundamental per phase; a missing value takes the preceding
// record's, the first record's takes Un.
void fundamental(const ENProtocolInput& in, ENProtocol& out) {
    writeHeading(kHarmonics, in.language, out);
    for (int p = 0; p < 3; ++p) {
        double sum = 0;
        float previous = in.referenceVoltage;
        for (const ENRecord& r : in.records) {
            float v = r.Uharm[p][0];
            if (isMissing(v)) v = previous;
            previous = v;
            sum += v;
        }
        out.fundamentalMean[p] = sum / static_cast<double>(std::max<size_t>(in.records.size(), 1));
        out.harmonicMinPercent[p] = 100.0f;
    }
}

void harmonicOrder(const ENProtocolInput& in, int order, ENProtocol& out) {
    const bool de = in.language == 1;
    const float limit = harmonicLimits[order - 1];
    const double maxRatio = static_cast<double>(limit) / 100.0;
    ThreePhaseRow row;
    row.box = fmt::Fmt(std::string(de ? "%i[w2] harm. \xFC"
                                        "ber 10 min"
                                      : "%i[w2] harm. over 10 min") +
                           blanks(27) + "0 --- %f[w6p2]" + blanks(11) + "95%%" + blanks(2),
                       order, limit);
    row.file = fmt::Fmt(de ? "%i[w2] harm. \xFC"
                             "ber 10 min\t0 --- %f[w6p2]\t95%%"
                           : "%i[w2] harm. over 10 min\t0 --- %f[w6p2]\t95%%",
                        order, limit);
    const int summaryLeds[3] = {13, 12, 11};
    const auto n = static_cast<int64_t>(in.records.size());
    for (int p = 0; p < 3; ++p) {
        const double fundamentalMean = out.fundamentalMean[p];
        // Without a fundamental there is no ratio: every value counts outside.
        const bool usable = fundamentalMean > 0.0 && std::isfinite(fundamentalMean);
        int64_t outside = 0;
        float previous = 0.0f;
        for (const ENRecord& r : in.records) {
            float v = r.Uharm[p][order - 1];
            if (isMissing(v)) v = previous;
            previous = v;
            if (!usable || !(v / fundamentalMean <= maxRatio)) ++outside;
        }
        const float pct = percentWithin(outside, n);
        const bool pass = pct > 95.0f;
        if (!pass) out.harmonicFailed[order - 1] = 1;
        out.harmonicPercent[p][order - 1] = pct;
        out.harmonicMinPercent[p] = std::min(out.harmonicMinPercent[p], pct);
        row.add(pct, pass);
        if (order == 40) {
            const float lowest = out.harmonicMinPercent[p];
            addVerdict(out, ENLastHarmonic, p, lowest, lowest >= 95.0f, summaryLeds[p], 2.8 + 0.2 * p);
        }
    }
    row.write(out);
}

void frequency(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kFrequency, in.language, out);
    int64_t outsideNarrow = 0, outsideWide = 0;
    for (const ENRecord& r : in.records)
        for (float v : r.freq[0]) {
            if (!(49.5f <= v && v <= 50.5f)) ++outsideNarrow;
            if (!(48.0f <= v && v <= 53.0f)) ++outsideWide;
        }
    const int64_t count = kENSlots * static_cast<int64_t>(in.records.size());
    const float narrow = percentWithin(outsideNarrow, count);
    const float wide = percentWithin(outsideWide, count);
    const bool narrowPass = narrow > 95.0f;
    // Any value outside the wide band fails it, though the truncated percentage may read 100.
    const bool widePass = wide >= 100.0f && outsideWide == 0;
    const std::string lead = de ? "Frequenzwerte \xFC"
                                  "ber 10 sec"
                                : "Frequency over 10 sec";
    out.boxLines.push_back(
        fmt::Fmt(lead + blanks(26) + "49,5 - 50,5" + blanks(12) + "95%%" + blanks(13) + "%f[w6p2] %s", narrow,
                 verdictText(narrowPass)));
    out.fileLines.push_back(fmt::Fmt(lead + "\t49,5 - 50,5\t95%%\t%f[w6p2] %s", narrow, verdictText(narrowPass)));
    addVerdict(out, ENFrequency, -1, narrow, narrowPass, 17, 3.95);
    out.boxLines.push_back(
        fmt::Fmt(lead + blanks(26) + "48,0 - 53,0" + blanks(12) + "100%%" + blanks(12) + "%f[w6p2] %s", wide,
                 verdictText(widePass)));
    out.fileLines.push_back(fmt::Fmt(lead + "\t48,0 - 53,0\t100%%\t%f[w6p2] %s", wide, verdictText(widePass)));
    addVerdict(out, ENFrequency, -1, wide, widePass, 3, 4.95, true);
}

void unbalance(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kUnbalance, in.language, out);
    int64_t outside = 0;
    for (const ENRecord& r : in.records)
        if (!(r.unbalance <= 2.0f)) ++outside;
    const float pct = percentWithin(outside, static_cast<int64_t>(in.records.size()));
    const bool pass = pct >= 95.0f;
    const std::string lead = de ? "Unsymmetriefaktor ( Gegen./Mit. ) \xFC"
                                  "ber 10 Minuten"
                                : "Unbalance factor ( Neg./Pos. ) over 10 minutes";
    out.boxLines.push_back(fmt::Fmt(lead + blanks(3) + "0 - 2%%" + blanks(15) + "95%%" + blanks(13) + "%f[w6p2]%% %s",
                                    pct, verdictText(pass)));
    out.fileLines.push_back(fmt::Fmt(lead + "\t0 - 2%%\t95%%\t%f[w6p2]%% %s", pct, verdictText(pass)));
    addVerdict(out, ENUnbalance, -1, pct, pass, 4, 5.95);
}

}  // namespace

bool validReferenceVoltage(float un) { return std::isfinite(un) && un > 0.0f; }

ENProtocolTexts protocolTextsOf(const kd::MeasurementParameters& para) {
    ENProtocolTexts t;
    t.projectTitle = kd::textOf(para.projectTitle);
    t.measurementPlace = kd::textOf(para.measurementPlace);
    for (int i = 0; i < 6; ++i) t.descriptionLines[i] = kd::textOf(para.descriptionLines[i]);
    return t;
}

void appendProtocolHeader(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    auto both = [&](const std::string& line) {
        out.boxLines.push_back(line);
        out.fileLines.push_back(line);
    };
    both("");
    out.boxLines.push_back(de ? "ANALYSE DER SPANNUNGSQUALIT\xC4"
                                "T NACH EN50160"
                              : "POWER QUALITY ANALYSIS ACCORDING EN50160");
    out.fileLines.push_back("POWER QUALITY ANALYSIS ACCORDING EN50160");
    out.boxLines.push_back("");
    both(fmt::Fmt(de ? "Die Me\xDF"
                       "daten aus dem Projekt %s wurden analysiert"
                     : "The data from project named %s were analysed",
                  in.texts.projectTitle));
    both(fmt::Fmt(de ? "Me\xDF"
                       "ort: %s."
                     : "Measurement was carried out at %s.",
                  in.texts.measurementPlace));
    both(de ? "Kurzbeschreibung der Messung:" : "Short description of measurement:");
    for (const auto& line : in.texts.descriptionLines) both(line);
    std::string period;
    if (!in.records.empty()) {
        const ENRecord& a = in.records.front();
        const ENRecord& b = in.records.back();
        period = fmt::Fmt(de ? "Die Messung lief von %s %s" : "Measurement went on from %s %s",
                          kd::LongRVT2Date(a.date, kd::kViewerDateSeparator), kd::LongRVT2Time(a.time));
        period = fmt::Fmt(de ? "%s bis %s %s" : "%s till %s %s", period,
                          kd::LongRVT2Date(b.date, kd::kViewerDateSeparator), kd::LongRVT2Time(b.time));
    }
    both(period);
    both("");
}

void ProtocolEN50160(const ENProtocolInput& in, int criterion, ENProtocol& out) {
    if (in.language != 0 && in.language != 1) return;
    if (criterion >= ENFirstHarmonic && criterion <= ENLastHarmonic) {
        out.harmonicFailed[criterion - 21] = 0;
        if (criterion == ENFirstHarmonic)
            fundamental(in, out);
        else
            harmonicOrder(in, criterion - 20, out);
        return;
    }
    switch (criterion) {
    case ENFrequency:
        frequency(in, out);
        break;
    case ENSlowVoltage:
        slowVoltage(in, out);
        break;
    case ENFlicker:
        flicker(in, out);
        break;
    case ENUnbalance:
        unbalance(in, out);
        break;
    case ENThd:
        thd(in, out);
        break;
    default:
        break;
    }
}

ENProtocol CalculateENFromBuffer(const ENProtocolInput& in) {
    ENProtocol out;
    if (in.records.empty()) {
        ui::MessagePopup("Not enough data", "The window holds no complete ten-minute block.");
        out.status = ENProtocolStatus::NoRecords;
        return out;
    }
    if (!validReferenceVoltage(in.referenceVoltage)) {
        ui::MessagePopup(kBadReferenceTitle, kBadReferenceText);
        out.status = ENProtocolStatus::InvalidReference;
        return out;
    }
    appendProtocolHeader(in, out);
    ProtocolEN50160(in, ENSlowVoltage, out);
    ProtocolEN50160(in, ENThd, out);
    for (int c = ENFirstHarmonic; c <= ENLastHarmonic; ++c) ProtocolEN50160(in, c, out);
    ProtocolEN50160(in, ENFrequency, out);
    ProtocolEN50160(in, ENUnbalance, out);
    ProtocolEN50160(in, ENFlicker, out);
    out.reportPath = ReportFileName(in.projectPath, kENProtocolPanelId, kENProtocolTextBox);
    out.reportWritten = WriteReportFile(out.reportPath, out.fileLines);
    return out;
}

}  // namespace viewer
