#pragma once
// The EN 50160 protocol over the prepared ten-minute records: per criterion the
// percentage of values within tolerance, the pass/fail verdicts with their LED
// and bar, the protocol text (text box lines) and the report file
// "<base>_2_2.tmp" (tab-separated, CR LF, Latin-1).
//
// The panel layer applies a result to the ENProtocolPanel: append boxLines to
// text box 2, set each verdict's LED (0 pass, 1 fail), draw each verdict's bar
// on graph 20 as a filled rectangle from (barX, 0) to (barX + 0.1, percent) in
// kPassColour or kFailColour, and the 95 % line and text (kNinetyFiveLine).
#include <span>
#include <string>
#include <vector>

#include "shared/measurement_parameters.h"
#include "viewer/en50160/en_criteria.h"
#include "viewer/en50160/en_record.h"
#include "viewer/prepare/report_file.h"

namespace viewer {

inline constexpr int kENBarGraph = 20;
inline constexpr int kPassColour = 0x00FF00;
inline constexpr int kFailColour = 0xFF0000;

// The line from (0, 95) to (8, 95) and the text "95%" at (0, 95), colour 0x0000FF.
struct ENGuideLine {
    double x0 = 0, y = 95, x1 = 8;
    int colour = 0x0000FF;
    const char* text = "95%";
};
inline constexpr ENGuideLine kNinetyFiveLine{};

// Criterion numbers of ProtocolEN50160.
enum ENCriterionNumber {
    ENFrequency = 0,
    ENSlowVoltage = 1,
    ENFlicker = 2,
    ENUnbalance = 3,
    ENThd = 5,
    ENFirstHarmonic = 21,  // order = criterion - 20, up to 60 (order 40)
    ENLastHarmonic = 60,
};

struct ENVerdict {
    ENKey key = ENKey::SlowVoltage;  // the row that gave it
    int phase = -1;                  // 0-2, -1 for the single-value criteria
    float percent = 0;               // within tolerance; the bar height
    bool pass = false;
    int led = 0;  // control of the LED
    double barX = 0;
};

struct ENProtocolTexts {
    std::string projectTitle, measurementPlace;
    std::string descriptionLines[6];
};
ENProtocolTexts protocolTextsOf(const kd::MeasurementParameters& para);

struct ENProtocolInput {
    std::span<const ENRecord> records;  // the records of recordList in order
    float referenceVoltage = 0;         // Un, V
    int language = 0;                   // 0 English, 1 German
    std::string projectPath;            // the header; names the report file
    ENProtocolTexts texts;
};

enum class ENProtocolStatus {
    Complete,
    NoRecords,         // nothing to evaluate; nothing written
    InvalidReference,  // Un is not a positive number; nothing written
};

struct ENProtocol {
    ENProtocolStatus status = ENProtocolStatus::Complete;
    std::vector<std::string> boxLines;   // protocol text box lines
    std::vector<std::string> fileLines;  // report file lines
    std::vector<ENVerdict> verdicts;     // in protocol order
    double fundamentalMean[3] = {};
    int harmonicFailed[40] = {};        // index order - 1: 1 when the order failed in a phase
    float harmonicMinPercent[3] = {};   // lowest percentage of orders 2-40 per phase
    float harmonicPercent[3][40] = {};  // per phase and order (index order - 1; order 1 unused)
    std::string reportPath;
    bool reportWritten = false;
};

// The whole protocol: header, then criteria 1, 5, 21-60, 0, 3, 2; writes the
// report file. An empty record list or a bad Un shows a message and writes nothing.
ENProtocol CalculateENFromBuffer(const ENProtocolInput& input);

// One criterion's section and verdicts appended to out (fundamentalMean of a
// harmonic order comes from criterion 21 run before it). A language other than
// 0 or 1, or a criterion outside the list, adds nothing.
void ProtocolEN50160(const ENProtocolInput& input, int criterion, ENProtocol& out);

// The header lines of the text box and of the file.
void appendProtocolHeader(const ENProtocolInput& input, ENProtocol& out);

}  // namespace viewer
