#include "viewer/en50160/en_criteria.h"

#include <cmath>

#include "platform/fmt/fmt.h"
#include "viewer/en50160/en_protocol.h"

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
    {ENKey::SlowVoltage,
     ENSlowVoltage,
     0.9,
     1.1,
     true,
     95,
     PassRule::AtLeast,
     3,
     {16, 15, 14},
     0.8,
     DetailVoltage,
     0.9,
     1.1},
    {ENKey::Thd, ENThd, 0, 8, false, 95, PassRule::AtLeast, 3, {7, 6, 5}, 1.8, DetailThd, 0, 8},
    {ENKey::HarmonicOrder, ENFirstHarmonic, 0, 0, false, 95, PassRule::Above, 3, {0, 0, 0}, 0, DetailHarmonics, 0, 0},
    {ENKey::Harmonics, ENLastHarmonic, 0, 0, false, 95, PassRule::AtLeast, 3, {13, 12, 11}, 2.8, DetailHarmonics, 0, 0},
    {ENKey::Frequency,
     ENFrequency,
     49.5,
     50.5,
     false,
     95,
     PassRule::Above,
     1,
     {17, 0, 0},
     3.95,
     DetailFrequency,
     49.5,
     50.5},
    {ENKey::FrequencyWide,
     ENFrequency,
     48,
     53,
     false,
     100,
     PassRule::EveryValue,
     1,
     {3, 0, 0},
     4.95,
     DetailFrequencyWide,
     48,
     54},
    {ENKey::Unbalance, ENUnbalance, 0, 2, false, 95, PassRule::AtLeast, 1, {4, 0, 0}, 5.95, DetailUnbalance, 0, 2},
    {ENKey::Flicker, ENFlicker, 0, 1, false, 95, PassRule::AtLeast, 3, {10, 9, 8}, 6.8, DetailFlicker, 0, 1},
};

}  // namespace

const ENCriterion& enCriterion(ENKey key) {
    for (const ENCriterion& c : kCriteria)
        if (c.key == key) return c;
    return kCriteria[0];
}

bool enPasses(const ENCriterion& c, float percentWithin, long long outside) {
    switch (c.rule) {
    case PassRule::Above:
        return percentWithin > c.required;
    case PassRule::EveryValue:
        return percentWithin >= c.required && outside == 0;
    case PassRule::AtLeast:
        break;
    }
    return percentWithin >= c.required;
}

double enBandLow(const ENCriterion& c, double un) { return c.ofReference ? c.low * un : c.low; }
double enBandHigh(const ENCriterion& c, double un) { return c.ofReference ? c.high * un : c.high; }

std::string enLimitText(double value, int decimals) {
    if (decimals <= 0) return fmt::Fmt("%i", static_cast<int>(std::lround(value)));
    std::string text = fmt::Fmt(fmt::Fmt("%%f[p%i]", decimals), value);
    for (char& ch : text)
        if (ch == '.') ch = ',';
    return text;
}

}  // namespace viewer
