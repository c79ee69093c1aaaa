#pragma once
// State of the evaluations that the result views read after them: the EN 50160
// results per harmonic order and phase, and the dips analysis's threshold and
// plot handles (Un is the open project's referenceVoltage). User-interface
// thread only.
#include "viewer/en50160/en_protocol.h"

namespace viewer {

struct EvaluationState {
    float dipThreshold = 0;          // % of Un (launcher numeric 16, or a dips file)
    double fundamentalMean[3] = {};  // of the last protocol
    int harmonicFailed[40] = {};     // index order - 1
    float harmonicMinPercent[3] = {};
    int dipsPlot = 0, swellsPlot = 0;  // plot handles on DipsPanel graph 3
};

inline EvaluationState& evaluationState() {
    static EvaluationState state;
    return state;
}

// Keeps what the detail view reads of a protocol.
inline void storeProtocolResults(EvaluationState& s, const ENProtocol& p) {
    for (int i = 0; i < 3; ++i) {
        s.fundamentalMean[i] = p.fundamentalMean[i];
        s.harmonicMinPercent[i] = p.harmonicMinPercent[i];
    }
    for (int h = 0; h < 40; ++h) s.harmonicFailed[h] = p.harmonicFailed[h];
}

}  // namespace viewer
