#pragma once
// The evaluation of the dip and swell files: one row per event (start, residual
// voltage, duration), the scatter points of the dips panel's graph and the
// report file "<base>_1_2.tmp".
//
// The panel layer shows a result: DipsPanel list 2 gets dipsPanelLabel(width of
// list 2) of every row with the row's number as value, and its last row is
// selected; MainPanel list 43 gets mainListLabel() with the number; DipsPanel
// graph 3 gets dipPoints as solid red circles (handle into dipsPlot) and
// swellPoints as solid green ones (swellsPlot); AnalysisPanel numerics 15 and 16
// get referenceVoltage and dipThreshold when they are set.
#include <optional>
#include <string>
#include <vector>

#include "viewer/prepare/report_file.h"

namespace viewer {

inline constexpr int kDipColour = 0xFF0000;
inline constexpr int kSwellColour = 0x00FF00;

struct DipRow {
    bool isDip = true;
    int number = 0;          // n of the event file; also the index of its scatter point
    std::string date, time;  // "dd-mm-yyyy", "hh:mm:ss"
    int milliseconds = 0;    // 10 x halfWaveNumber
    float residual = 0;      // % of Un: lowest (dip) or highest (swell) value; NaN without a usable Un
    float duration = 0;      // ms

    std::string dipsPanelLabel(int listWidth) const;
    std::string mainListLabel() const;
    std::string reportLine() const;
};

struct ScatterPoint {
    double x = 0;  // duration, s
    double y = 0;  // residual - 100, %
    bool operator==(const ScatterPoint&) const = default;
};

struct DipsEvaluation {
    std::vector<DipRow> rows;  // dips, then swells, each by number
    std::vector<ScatterPoint> dipPoints, swellPoints;
    // Un and threshold of the last kind's file 0 (swells after dips), when any exists.
    std::optional<float> referenceVoltage, dipThreshold;
    std::optional<int> unreadableDip, unreadableSwell;  // a file that exists but is cut short or damaged
    std::string reportPath;
    bool reportWritten = false;
};

inline constexpr const char* kDipReportHeader = "Kind\tDate\tTime\tResidual voltage\tDuration";

// Reads dip files 0, 1, ... and swell files 0, 1, ... up to the first missing
// (or unreadable) number of each kind, writes the report file and shows "There
// was no dip detected" / "There was no swell detected" for a kind without files.
DipsEvaluation AnalyseDips(const std::string& projectPath);

}  // namespace viewer
