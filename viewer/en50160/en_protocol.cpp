/*
 * Builds the EN 50160 protocol from the prepared ten-minute records. Each criterion adds a heading
 * and its rows twice: to boxLines, laid out with blanks for the panel, and to fileLines, separated
 * by tabs for the report file. It also adds one verdict per phase or per criterion, giving the
 * key, the percentage, pass or fail, the LED and the bar position. CalculateENFromBuffer checks
 * the input, writes the header, runs the criteria in a fixed order and writes fileLines to the
 * report file. That order is required: the order-1 pass must run before the other harmonic orders,
 * because they read the fundamental means and the running minimum it resets.
 */
#include "viewer/en50160/en_protocol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/fmt/fmt.h"
#include "platform/ui/popup.h"
#include "shared/fixed_text.h"
#include "shared/time_text.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/prepare/reference_voltage.h"
#include "viewer/prepare/report_file.h"

namespace viewer {

namespace {

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

const char* verdictText(bool pass) { return pass ? "pass" : "fail"; }

// 100 minus the truncated percentage of values outside.
float percentWithin(int64_t outside, int64_t count) {
    // Integer division truncates the share outside. For example, 1 value outside of 144 gives 100
    // * 1 / 144 = 0, which reads as 100 within. A count of 0 is divided as 1, so an empty set
    // reads 100.
    return static_cast<float>(100 - (100 * outside) / std::max<int64_t>(count, 1));
}

// The layout of one protocol section. boxName and fileName are indexed by language, 0 or 1. kind
// picks the German column heading variant, and threePhase chooses between the UL1-UL3 columns and
// a single Calculated column.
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

// blanksBefore indents the box title, and boxDashes sets the length of the rule under it. The file
// heading always uses 42 blanks and 92 dashes, whatever these fields say.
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
// Frequency and unbalance are single-value sections. boxColumnRight holds the blanks that separate
// Required from Calculated in their second column line.
const Section kFrequency{
    {"FREQUENCY", "FREQUENZ"}, 16, 59, {"FREQUENCY", "FREQUENZ"}, false, false, Section::Other, "          "};
const Section kUnbalance{
    {"UNBALANCE", "UNSYMMETRIE"}, 16, 59, {"UNBALANCE", "UNSYMMETRIE"}, false, true, Section::Other, "           "};
const Section kFlicker{
    {"FLICKER (PLT)", "FLICKER (PLT)"}, 16, 59, {"FLICKER", "FLICKER"}, true, true, Section::Other, ""};

// Relies on the caller having accepted only language 0 or 1, since both name arrays are indexed by
// it. The English box heading is the same for every kind; only the German one varies with kind.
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
    // The three extra tabs leave room for the three phase columns that the rows add.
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
    // Each call appends one phase cell, so the row must be given its lead text first and must get
    // exactly three calls before write. The box cell is padded with two blanks for the next
    // column. The flicker file cell puts no blank between the percent sign and the verdict.
    void add(float pct, bool pass) {
        box = fmt::Fmt("%s%f[w6p2]%% %s", box, pct, verdictText(pass)) + blanks(2);
        file = fmt::Fmt(flicker ? "%s\t%f[w6p2]%%%s" : "%s\t%f[w6p2]%% %s", file, pct, verdictText(pass));
    }
    void write(ENProtocol& out) const {
        out.boxLines.push_back(box);
        out.fileLines.push_back(file);
    }
};

void addVerdict(ENProtocol& out, ENKey key, int phase, float pct, bool pass, int led, double barX) {
    out.verdicts.push_back({key, phase, pct, pass, led, barX});
}

// "95%%": the share a row requires, as the protocol writes it.
std::string requiredText(const ENCriterion& c) { return enLimitText(c.required) + "%%"; }

// Criteria whose values are one float per phase and record.
template <class Value, class Inside>
void threePhaseCriterion(const ENProtocolInput& in, const ENCriterion& c, ThreePhaseRow row, Value value, Inside inside,
                         ENProtocol& out) {
    // value picks a record's float for phase p, and inside tests it against the band. A row
    // therefore yields three verdicts, each with that phase's LED and bar position.
    const auto n = static_cast<int64_t>(in.records.size());
    for (int p = 0; p < 3; ++p) {
        int64_t outside = 0;
        for (const ENRecord& r : in.records)
            if (!inside(value(r, p))) ++outside;
        const float pct = percentWithin(outside, n);
        // The count outside is passed on as well, because a row using the EveryValue rule fails on
        // any value outside whatever the percentage.
        const bool pass = enPasses(c, pct, outside);
        row.add(pct, pass);
        addVerdict(out, c.key, p, pct, pass, c.leds[p], enBarX(c, p));
    }
    row.write(out);
}

void slowVoltage(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kSlow, in.language, out);
    const ENCriterion& c = enCriterion(ENKey::SlowVoltage);
    const double un = in.referenceVoltage;
    const double lo = enBandLow(c, un), hi = enBandHigh(c, un);
    const std::string lead = de ? "10 min Effektivwert" : "R.M.S.value over 10 min";
    ThreePhaseRow row;
    // The lead becomes part of the format string, so requiredText's "%%" prints as a single "%".
    // The formatted row is later passed to add as a %s argument, so it is not formatted a second
    // time.
    row.box =
        fmt::Fmt(lead + blanks(de ? 23 : 24) + "%f[w6p2] - %f[w6p2]" + blanks(8) + requiredText(c) + blanks(2), lo, hi);
    row.file = fmt::Fmt(lead + "\t%f[w6p2] - %f[w6p2]\t" + requiredText(c), lo, hi);
    threePhaseCriterion(
        in, c, row, [](const ENRecord& r, int p) { return r.U[p]; }, [&](float v) { return lo <= v && v <= hi; }, out);
}

void thd(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kThd, in.language, out);
    ThreePhaseRow row;
    const std::string lead = de ? "THD der Spannung \xFC"
                                  "ber 10 Minuten"
                                : "THD of supply voltage over 10 min";
    const ENCriterion& c = enCriterion(ENKey::Thd);
    const std::string band = "0%% --- " + enLimitText(c.high) + "%%";
    row.box = fmt::Fmt(lead + blanks(14) + band + blanks(14) + requiredText(c) + blanks(2));
    row.file = fmt::Fmt(lead + "\t" + band + "\t" + requiredText(c));
    // The limit is narrowed to float once, so every comparison is between floats.
    const auto high = static_cast<float>(c.high);
    threePhaseCriterion(
        in, c, row, [](const ENRecord& r, int p) { return r.Uthd[p]; }, [high](float v) { return v <= high; }, out);
}

void flicker(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kFlicker, in.language, out);
    ThreePhaseRow row;
    row.flicker = true;
    const std::string lead = de ? "Langzeit-Flickerst\xE4"
                                  "rke (2 Stunden)"
                                : "Long-term flicker severity over 2 hours";
    const ENCriterion& c = enCriterion(ENKey::Flicker);
    const std::string band = "0 --- " + enLimitText(c.high) + " p.u.";
    row.box = fmt::Fmt(lead + blanks(8) + band + blanks(11) + requiredText(c) + blanks(2));
    row.file = fmt::Fmt(lead + "\t" + band + "\t" + requiredText(c));
    const auto high = static_cast<float>(c.high);
    threePhaseCriterion(
        in, c, row, [](const ENRecord& r, int p) { return r.Plt[p]; }, [high](float v) { return v <= high; }, out);
}

// Order 1: the mean fundamental per phase; a missing value takes the preceding
// record's, the first record's takes Un.
void fundamental(const ENProtocolInput& in, ENProtocol& out) {
    writeHeading(kHarmonics, in.language, out);
    for (int p = 0; p < 3; ++p) {
        double sum = 0;
        // Each phase starts from Un, so a missing first value counts as Un in the mean.
        float previous = in.referenceVoltage;
        for (const ENRecord& r : in.records) {
            float v = r.Uharm[p][0];
            if (isMissing(v)) v = previous;
            previous = v;
            sum += v;
        }
        // Dividing by at least 1 keeps an empty record set from dividing by zero. The protocol
        // path itself refuses empty input before this point.
        out.fundamentalMean[p] = sum / static_cast<double>(std::max<size_t>(in.records.size(), 1));
        // The minimum starts at 100, so the order rows that follow can only lower it.
        out.harmonicMinPercent[p] = 100.0f;
    }
}

void harmonicOrder(const ENProtocolInput& in, int order, ENProtocol& out) {
    const bool de = in.language == 1;
    // The per-order limit is in percent of the fundamental. For example, a limit of 5 gives a
    // ratio of 0.05, and with a fundamental mean of 230 a value is within up to 11.5.
    const float limit = harmonicLimits[order - 1];
    const double maxRatio = static_cast<double>(limit) / 100.0;
    const ENCriterion& c = enCriterion(ENKey::HarmonicOrder);
    const ENCriterion& summary = enCriterion(ENKey::Harmonics);
    const std::string lead = de ? "%i[w2] harm. \xFC"
                                  "ber 10 min"
                                : "%i[w2] harm. over 10 min";
    ThreePhaseRow row;
    row.box = fmt::Fmt(lead + blanks(27) + "0 --- %f[w6p2]" + blanks(11) + requiredText(c) + blanks(2), order, limit);
    row.file = fmt::Fmt(lead + "\t0 --- %f[w6p2]\t" + requiredText(c), order, limit);
    const auto n = static_cast<int64_t>(in.records.size());
    for (int p = 0; p < 3; ++p) {
        const double fundamentalMean = out.fundamentalMean[p];
        // Without a fundamental there is no ratio: every value counts outside.
        const bool usable = fundamentalMean > 0.0 && std::isfinite(fundamentalMean);
        int64_t outside = 0;
        // A missing first value is replaced by 0.0, which always counts as within.
        float previous = 0.0f;
        for (const ENRecord& r : in.records) {
            float v = r.Uharm[p][order - 1];
            if (isMissing(v)) v = previous;
            previous = v;
            // The comparison is negated, so a NaN ratio counts as outside as well.
            if (!usable || !(v / fundamentalMean <= maxRatio)) ++outside;
        }
        const float pct = percentWithin(outside, n);
        const bool pass = enPasses(c, pct, outside);
        // Only failures set the flag. ProtocolEN50160 clears it for this order before each run, so
        // a repeated run starts from 0.
        if (!pass) out.harmonicFailed[order - 1] = 1;
        out.harmonicPercent[p][order - 1] = pct;
        out.harmonicMinPercent[p] = std::min(out.harmonicMinPercent[p], pct);
        row.add(pct, pass);
        // The last order closes the summary verdict: the lowest percentage of each phase across
        // all orders. Its outside count is passed as 0, so only that percentage decides.
        if (order == 40) {
            const float lowest = out.harmonicMinPercent[p];
            addVerdict(out, summary.key, p, lowest, enPasses(summary, lowest, 0), summary.leds[p], enBarX(summary, p));
        }
    }
    row.write(out);
}

// The required share in a column of 16 before the percentage of a single-value row.
std::string requiredColumn(const ENCriterion& c) {
    // The limit text sets the padding. For example, "95" is 2 characters, so 13 blanks follow
    // "95%%", which prints as "95%", giving 16 columns in all.
    return requiredText(c) + blanks(15 - static_cast<int>(enLimitText(c.required).size()));
}

std::string bandText(const ENCriterion& c, int decimals) {
    return enLimitText(c.low, decimals) + " - " + enLimitText(c.high, decimals);
}

// The band is compared in float, the type of the stored values.
bool within(const ENCriterion& c, float v) { return static_cast<float>(c.low) <= v && v <= static_cast<float>(c.high); }

void frequency(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kFrequency, in.language, out);
    const ENCriterion& narrowBand = enCriterion(ENKey::Frequency);
    const ENCriterion& wideBand = enCriterion(ENKey::FrequencyWide);
    int64_t outsideNarrow = 0, outsideWide = 0;
    // Only the first phase row of freq is read, and each value counts once for the narrow band and
    // once for the wide band.
    for (const ENRecord& r : in.records)
        for (float v : r.freq[0]) {
            if (!within(narrowBand, v)) ++outsideNarrow;
            if (!within(wideBand, v)) ++outsideWide;
        }
    // The total is kENSlots values per record, the denominator for both bands.
    const int64_t count = kENSlots * static_cast<int64_t>(in.records.size());
    const std::string lead = de ? "Frequenzwerte \xFC"
                                  "ber 10 sec"
                                : "Frequency over 10 sec";
    // Any value outside the wide band fails it, though the truncated percentage may read 100.
    for (const auto& [c, outside] : {std::pair{&narrowBand, outsideNarrow}, std::pair{&wideBand, outsideWide}}) {
        const float pct = percentWithin(outside, count);
        const bool pass = enPasses(*c, pct, outside);
        const std::string band = bandText(*c, 1);
        out.boxLines.push_back(fmt::Fmt(lead + blanks(26) + band + blanks(12) + requiredColumn(*c) + "%f[w6p2] %s", pct,
                                        verdictText(pass)));
        out.fileLines.push_back(
            fmt::Fmt(lead + "\t" + band + "\t" + requiredText(*c) + "\t%f[w6p2] %s", pct, verdictText(pass)));
        // Phase -1 marks a single-value verdict, which uses the criterion's first LED and its bar
        // position unchanged.
        addVerdict(out, c->key, -1, pct, pass, c->leds[0], c->barX);
    }
}

void unbalance(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    writeHeading(kUnbalance, in.language, out);
    const ENCriterion& c = enCriterion(ENKey::Unbalance);
    int64_t outside = 0;
    for (const ENRecord& r : in.records)
        if (!within(c, r.unbalance)) ++outside;
    // One unbalance value per record, so the record count is the denominator.
    const float pct = percentWithin(outside, static_cast<int64_t>(in.records.size()));
    const bool pass = enPasses(c, pct, outside);
    const std::string lead = de ? "Unsymmetriefaktor ( Gegen./Mit. ) \xFC"
                                  "ber 10 Minuten"
                                : "Unbalance factor ( Neg./Pos. ) over 10 minutes";
    const std::string band = bandText(c, 0) + "%%";
    out.boxLines.push_back(
        fmt::Fmt(lead + blanks(3) + band + blanks(15) + requiredColumn(c) + "%f[w6p2]%% %s", pct, verdictText(pass)));
    out.fileLines.push_back(
        fmt::Fmt(lead + "\t" + band + "\t" + requiredText(c) + "\t%f[w6p2]%% %s", pct, verdictText(pass)));
    addVerdict(out, c.key, -1, pct, pass, c.leds[0], c.barX);
}

}  // namespace

ENProtocolTexts protocolTextsOf(const kd::MeasurementParameters& para) {
    ENProtocolTexts t;
    t.projectTitle = kd::textOf(para.projectTitle);
    t.measurementPlace = kd::textOf(para.measurementPlace);
    for (int i = 0; i < 6; ++i) t.descriptionLines[i] = kd::textOf(para.descriptionLines[i]);
    return t;
}

void appendProtocolHeader(const ENProtocolInput& in, ENProtocol& out) {
    const bool de = in.language == 1;
    // Adds a line to both outputs, for the lines the panel and the report file share.
    auto both = [&](const std::string& line) {
        out.boxLines.push_back(line);
        out.fileLines.push_back(line);
    };
    both("");
    out.boxLines.push_back(de ? "ANALYSE DER SPANNUNGSQUALIT\xC4"
                                "T NACH EN50160"
                              : "POWER QUALITY ANALYSIS ACCORDING EN50160");
    // The report file always has the English title, whatever the panel language.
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
    // Without records the period stays empty, and an empty line is still added in its place.
    if (!in.records.empty()) {
        const ENRecord& a = in.records.front();
        const ENRecord& b = in.records.back();
        period = fmt::Fmt(de ? "Die Messung lief von %s %s" : "Measurement went on from %s %s",
                          kd::LongRVT2Date(a.date, kd::kViewerDateSeparator), kd::LongRVT2Time(a.time));
        // The first sentence is passed in as a %s argument, so any percent sign in the date or
        // time text is not read as a format.
        period = fmt::Fmt(de ? "%s bis %s %s" : "%s till %s %s", period,
                          kd::LongRVT2Date(b.date, kd::kViewerDateSeparator), kd::LongRVT2Time(b.time));
    }
    both(period);
    both("");
}

void ProtocolEN50160(const ENProtocolInput& in, int criterion, ENProtocol& out) {
    // Any other language is refused with no output, because the section tables hold only two
    // languages.
    if (in.language != 0 && in.language != 1) return;
    // Harmonic criteria are numbered so that criterion - 20 is the order, and criterion - 21 is
    // that order's index into harmonicFailed.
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
    // An unknown criterion adds nothing.
    default:
        break;
    }
}

ENProtocol CalculateENFromBuffer(const ENProtocolInput& in) {
    ENProtocol out;
    // With no records there is nothing to rate, so nothing is written and no report file is
    // produced.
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
    // The header comes first, and the sections follow in the order the report reads. Within the
    // harmonics loop the first criterion runs fundamental(), which sets the means and minima that
    // every later order uses.
    appendProtocolHeader(in, out);
    ProtocolEN50160(in, ENSlowVoltage, out);
    ProtocolEN50160(in, ENThd, out);
    for (int c = ENFirstHarmonic; c <= ENLastHarmonic; ++c) ProtocolEN50160(in, c, out);
    ProtocolEN50160(in, ENFrequency, out);
    ProtocolEN50160(in, ENUnbalance, out);
    ProtocolEN50160(in, ENFlicker, out);
    // The report file gets only fileLines. The boxLines and the verdicts stay in out for the
    // panel.
    out.reportPath = ReportFileName(in.projectPath, kENProtocolReport.panel, kENProtocolReport.control);
    out.reportWritten = WriteReportFile(out.reportPath, out.fileLines);
    return out;
}

}  // namespace viewer
