#pragma once
// The analysis numbers shared by the launcher, the preparations, the working
// files and the quantity lists. 5 starts nothing.

namespace viewer {

enum AnalysisKind {
    AnalysisEN50160 = 0,
    AnalysisCustom = 1,
    AnalysisHarmonics = 2,
    AnalysisUnbalance = 3,
    AnalysisFlicker = 4,
    AnalysisWaveformEvents = 6,
    AnalysisDips = 7,
    AnalysisSignalling = 8,
    AnalysisInputs = 9,
};

}  // namespace viewer
