#include "viewer/copy/copy_plan.h"

#include <algorithm>

#include "shared/project_files.h"

namespace viewer {
namespace {

// More files of one kind than any recording makes: a counter above it is damaged.
constexpr int kMaxFiles = 1 << 20;

int numbersUpTo(int last) { return std::clamp(last, -1, kMaxFiles - 1) + 1; }

}  // namespace

int copiedPartSets(int lastPartIndex) {
    const int all = numbersUpTo(lastPartIndex);
    return all > 20 ? all - 2 : all;
}

std::vector<CopyKind> copyPlan(const kd::ProjectHeader& h) {
    const int parts = copiedPartSets(h.lastPartIndex);
    return {
        {0, kd::kIntervalExt, parts, "Copying r.m.s values"},
        {1, kd::kHalfWaveExt, parts, "Copying half-wave values"},
        {2, kd::kRmsEventExt, numbersUpTo(h.lastRmsEventIndex), "Copying events with r.m.s values"},
        {3, kd::kWaveformEventExt, numbersUpTo(h.lastWaveformEventIndex), "Copying events with sample values"},
        {4, kd::kSignallingEventExt, numbersUpTo(h.lastPartIndex), "Copying signalling"},
        {-1, kd::kFrequencyExt, numbersUpTo(h.lastPartIndex), "Copying events with frequencies"},
    };
}

}  // namespace viewer
