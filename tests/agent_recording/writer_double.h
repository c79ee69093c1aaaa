#pragma once
// What the stand-in writer saw of each cycle handed to it.
#include <vector>

#include "shared/records.h"

namespace rectest {

struct HandedCycle {
    int mode = 0;
    float count = 0;
    float value9 = 0;
    int rmsEvent = 0;
    int signalling = 0;
    bool snapshot = false;  // a snapshot was taken with this cycle
    int snapshotEventNumber = 0;
};

// Cycles handed since the last clear. The stand-in takes a requested
// snapshot as the real one does when it succeeds (request cleared, next
// waveform file number), or, with loseInstrumentOnSnapshot, reports the
// instrument lost.
std::vector<HandedCycle>& handedCycles();
inline bool loseInstrumentOnSnapshot = false;
int closeRecordingFilesCalls();

}  // namespace rectest
