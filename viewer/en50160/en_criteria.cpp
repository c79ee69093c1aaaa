/*
 * Holds the fixed table of EN 50160 criteria and the helpers that read it: lookup by key or by
 * detail button, the pass test of a measured share, the band bounds in absolute units and the text
 * of a limit. Each entry ties a criterion's band and required percentage to its lamp LEDs, its
 * lamp grid position, its bar position and its detail view. No function here changes the table.
 */
#include "viewer/en50160/en_criteria.h"

#include <cmath>

#include "platform/fmt/fmt.h"

namespace viewer {

const float harmonicLimits[40] = {
    0,     2,    5,    1,    6,     0.5f, 5,     0.5f, 1.5f,  0.5f, 3.5f,  0.2f, 3,    0.2f,
    0.3f,  0.2f, 2,    0.2f, 1.5f,  0.2f, 0.2f,  0.2f, 0.74f, 0.2f, 0.7f,  0.2f, 0.2f, 0.2f,
    0.63f, 0.2f, 0.6f, 0.2f, 0.58f, 0.2f, 0.56f, 0.2f, 0.53f, 0.2f, 0.52f, 0.2f,
};

namespace {

// The detail view draws the wide frequency band to 54 Hz while the verdict
// tests 48 to 53 Hz; both are kept as they are given.
const ENCriterion kCriteria[] = {
    {.key = ENKey::SlowVoltage,
     .low = 0.9,
     .high = 1.1,
     .ofReference = true,
     .required = 95,
     .rule = PassRule::AtLeast,
     .phases = 3,
     .leds = {16, 15, 14},
     .lampLabels = {"Voltage UL1", "Voltage UL2", "Voltage UL3"},
     .lampRow = 0,
     .lampColumn = 0,
     .barX = 0.8,
     .detailButton = DetailVoltage,
     .detailLabel = "R.m.s. voltage",
     .detailLow = 0.9,
     .detailHigh = 1.1},
    {.key = ENKey::Thd,
     .low = 0,
     .high = 8,
     .ofReference = false,
     .required = 95,
     .rule = PassRule::AtLeast,
     .phases = 3,
     .leds = {7, 6, 5},
     .lampLabels = {"THD UL1", "THD UL2", "THD UL3"},
     .lampRow = 1,
     .lampColumn = 0,
     .barX = 1.8,
     .detailButton = DetailThd,
     .detailLabel = "THD",
     .detailLow = 0,
     .detailHigh = 8},
    {.key = ENKey::HarmonicOrder,
     .low = 0,
     .high = 0,
     .ofReference = false,
     .required = 95,
     .rule = PassRule::Above,
     .phases = 3,
     .leds = {0, 0, 0},
     .lampLabels = {},
     .lampRow = 0,
     .lampColumn = 0,
     .barX = 0,
     .detailButton = DetailHarmonics,
     .detailLabel = "Harmonics",
     .detailLow = 0,
     .detailHigh = 0},
    {.key = ENKey::Harmonics,
     .low = 0,
     .high = 0,
     .ofReference = false,
     .required = 95,
     .rule = PassRule::AtLeast,
     .phases = 3,
     .leds = {13, 12, 11},
     .lampLabels = {"Harmonics UL1", "Harmonics UL2", "Harmonics UL3"},
     .lampRow = 2,
     .lampColumn = 0,
     .barX = 2.8,
     .detailButton = 0,  // the harmonics view shows one order's row
     .detailLabel = nullptr,
     .detailLow = 0,
     .detailHigh = 0},
    {.key = ENKey::Frequency,
     .low = 49.5,
     .high = 50.5,
     .ofReference = false,
     .required = 95,
     .rule = PassRule::Above,
     .phases = 1,
     .leds = {17, 0, 0},
     .lampLabels = {"Frequency 49.5-50.5 Hz"},
     .lampRow = 3,
     .lampColumn = 0,
     .barX = 3.95,
     .detailButton = DetailFrequency,
     .detailLabel = "Frequency 49.5-50.5 Hz",
     .detailLow = 49.5,
     .detailHigh = 50.5},
    {.key = ENKey::FrequencyWide,
     .low = 48,
     .high = 53,
     .ofReference = false,
     .required = 100,
     .rule = PassRule::EveryValue,
     .phases = 1,
     .leds = {3, 0, 0},
     .lampLabels = {"Frequency 48-53 Hz"},
     .lampRow = 3,
     .lampColumn = 1,
     .barX = 4.95,
     .detailButton = DetailFrequencyWide,
     .detailLabel = "Frequency 48-54 Hz",
     .detailLow = 48,
     .detailHigh = 54},
    {.key = ENKey::Unbalance,
     .low = 0,
     .high = 2,
     .ofReference = false,
     .required = 95,
     .rule = PassRule::AtLeast,
     .phases = 1,
     .leds = {4, 0, 0},
     .lampLabels = {"Unbalance"},
     .lampRow = 4,
     .lampColumn = 0,
     .barX = 5.95,
     .detailButton = DetailUnbalance,
     .detailLabel = "Unbalance",
     .detailLow = 0,
     .detailHigh = 2},
    {.key = ENKey::Flicker,
     .low = 0,
     .high = 1,
     .ofReference = false,
     .required = 95,
     .rule = PassRule::AtLeast,
     .phases = 3,
     .leds = {10, 9, 8},
     .lampLabels = {"Flicker UL1", "Flicker UL2", "Flicker UL3"},
     .lampRow = 5,
     .lampColumn = 0,
     .barX = 6.8,
     .detailButton = DetailFlicker,
     .detailLabel = "Flicker",
     .detailLow = 0,
     .detailHigh = 1},
};

}  // namespace

// The span covers all eight entries in table order.
std::span<const ENCriterion> enCriteria() { return kCriteria; }

const ENCriterion& enCriterion(ENKey key) {
    // A key not in the table falls back to the first entry, the slow voltage criterion, rather
    // than failing.
    for (const ENCriterion& c : kCriteria)
        if (c.key == key) return c;
    return kCriteria[0];
}

const ENCriterion* enCriterionOfButton(int button) {
    for (const ENCriterion& c : kCriteria)
        if (c.detailButton != 0 && c.detailButton == button) return &c;
    return nullptr;
}

// outside is read only by EveryValue. With required 95, a share of exactly 95 % passes AtLeast but
// fails Above; the wide frequency entry needs 100 % and no value outside.
bool enPasses(const ENCriterion& c, float percentWithin, long long outside) {
    switch (c.rule) {
    case PassRule::Above:
        return percentWithin > c.required;
    case PassRule::EveryValue:
        return percentWithin >= c.required && outside == 0;
    case PassRule::AtLeast:
        // AtLeast breaks out to the shared test below, which also covers a rule value outside the
        // enum.
        break;
    }
    return percentWithin >= c.required;
}

// Only entries with ofReference scale their bounds by Un: slow voltage with Un 230 gives 207 to
// 253. All other entries return low and high unchanged.
double enBandLow(const ENCriterion& c, double un) { return c.ofReference ? c.low * un : c.low; }
double enBandHigh(const ENCriterion& c, double un) { return c.ofReference ? c.high * un : c.high; }

std::string enLimitText(double value, int decimals) {
    // lround rounds halves away from zero, so 2.5 gives "3" and -2.5 gives "-3".
    if (decimals <= 0) return fmt::Fmt("%i", static_cast<int>(std::lround(value)));
    // The inner call builds the format itself: decimals 2 gives "%f[p2]". Every '.' in the result
    // then becomes ',' for a decimal comma.
    std::string text = fmt::Fmt(fmt::Fmt("%%f[p%i]", decimals), value);
    for (char& ch : text)
        if (ch == '.') ch = ',';
    return text;
}

}  // namespace viewer
