#include "viewer/export/change_phase.h"

#include <utility>

namespace viewer {

int ChangePhase(int a, int b, kd::IntervalRecord& record) {
    // The angles exist for three phases only; a fourth would reach into the next group.
    if (a < 0 || a > 2 || b < 0 || b > 2) return -1;
    float* v = record.values.v;
    for (int group : {kd::kVoltageRms, kd::kCurrentRms, kd::kVoltageAngle, kd::kCurrentAngle})
        std::swap(v[group + a], v[group + b]);
    return 0;
}

}  // namespace viewer
