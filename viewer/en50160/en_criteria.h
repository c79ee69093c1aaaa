#pragma once
// The criteria of the EN 50160 protocol in one table: what each verdict tests,
// when it passes, the LEDs and bars that show it on the protocol panel and the
// detail button that draws its values. The protocol, the detail view and the
// lamps all read it, so a limit or a lamp is written once.
#include <span>
#include <string>

namespace viewer {

// The limit of each harmonic order in % of the fundamental, index order - 1.
extern const float harmonicLimits[40];

// The protocol's detail buttons, one per criterion.
enum DetailButton {
    DetailFlicker = 21,
    DetailUnbalance = 22,
    DetailFrequencyWide = 23,
    DetailFrequency = 24,
    DetailHarmonics = 25,
    DetailThd = 26,
    DetailVoltage = 27,
};

// The rows of the table, one per verdict of the protocol: the one name of a
// criterion wherever it is looked up.
enum class ENKey {
    SlowVoltage,
    Thd,
    HarmonicOrder,  // one row per order 2 to 40, no LED or bar of its own
    Harmonics,      // all orders together: the lowest percentage per phase
    Frequency,      // the narrow band
    FrequencyWide,  // the wide band, which must hold every value
    Unbalance,
    Flicker,
};

enum class PassRule {
    AtLeast,     // the percentage within reaches `required`
    Above,       // the percentage within exceeds `required` (95 exactly fails)
    EveryValue,  // the percentage reaches `required` and no value lies outside
};

struct ENCriterion {
    ENKey key;
    double low, high;  // tolerance band (slow voltage: factors of Un)
    bool ofReference;  // the band is low x Un to high x Un
    float required;    // percent of the values within the band
    PassRule rule;
    int phases;                    // 3, or 1 for a single value per record
    int leds[3];                   // LED per phase (single-value criteria: leds[0]); 0 none
    const char* lampLabels[3];     // the label of each LED on the protocol panel
    int lampRow, lampColumn;       // where the first LED stands; the phases follow in columns
    double barX;                   // the bar of phase p starts at barX + 0.2 p
    int detailButton;              // the protocol's button that opens its detail view; 0 none
    const char* detailLabel;       // that button's label
    double detailLow, detailHigh;  // the band the detail view draws (same factors)
};

// Every row of the table.
std::span<const ENCriterion> enCriteria();

const ENCriterion& enCriterion(ENKey key);

// The row a detail button opens; none for any other control.
const ENCriterion* enCriterionOfButton(int button);

// Whether a percentage within (and the count of values outside) passes the row.
bool enPasses(const ENCriterion& c, float percentWithin, long long outside);

// Where the bar of a phase (0-2; single-value criteria 0) starts on the bar graph.
inline double enBarX(const ENCriterion& c, int phase) { return c.barX + 0.2 * phase; }

// The band of a row in its unit: Un applied where the band is relative.
double enBandLow(const ENCriterion& c, double un);
double enBandHigh(const ENCriterion& c, double un);

// A limit as the protocol writes it: a whole number, or with the given
// decimals and the decimal comma the protocol's frequency bands use ("49,5").
std::string enLimitText(double value, int decimals = 0);

}  // namespace viewer
