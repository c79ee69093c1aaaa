/*
 * Range checkers for each VISA numeric type, all built on one closed-interval test that returns 1
 * when the value is outside. Callers turn a 1 into an invalid-parameter status.
 */
#include "driver/rvtx.h"

namespace rvtx {
namespace {

template <typename T>
ViBoolean outside(T value, T min, T max) {
    // Both bounds are inclusive. For float and double, a NaN fails both comparisons and so counts
    // as inside the range.
    return (value < min || value > max) ? 1 : 0;
}

}  // namespace

// Only 0 and 1 are valid booleans.
ViBoolean RVTX_invalidViBooleanRange(ViBoolean value) { return value > 1 ? 1 : 0; }
ViBoolean RVTX_invalidViInt16Range(ViInt16 v, ViInt16 min, ViInt16 max) { return outside(v, min, max); }
ViBoolean RVTX_invalidViInt32Range(ViInt32 v, ViInt32 min, ViInt32 max) { return outside(v, min, max); }
ViBoolean RVTX_invalidViUInt16Range(ViUInt16 v, ViUInt16 min, ViUInt16 max) { return outside(v, min, max); }
ViBoolean RVTX_invalidViUInt32Range(ViUInt32 v, ViUInt32 min, ViUInt32 max) { return outside(v, min, max); }
ViBoolean RVTX_invalidViReal32Range(float v, float min, float max) { return outside(v, min, max); }
ViBoolean RVTX_invalidViReal64Range(double v, double min, double max) { return outside(v, min, max); }

}  // namespace rvtx
