#pragma once
// One prepared record of the flicker analysis (item of recordList and record
// of the "flk.tmp" working file). Groups hold phases 1-3.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace viewer {

struct FlickerRecord {
    int32_t date = 0;
    int32_t time = 0;
    float U[3] = {};   // mean r.m.s. voltage, V
    float I[3] = {};   // mean r.m.s. current, A
    float dU[3] = {};  // U less U of the previous output record
    float dI[3] = {};
    float P[3] = {};  // mean active power, W
    float Q[3] = {};  // mean reactive power, VAr
    float S[3] = {};  // mean apparent power, VA
    float dP[3] = {};
    float dQ[3] = {};
    float dS[3] = {};
    float Pst[3] = {};  // of the input record that completed the step
    float PF[3] = {};   // mean power factor
};

inline constexpr size_t kFlickerRecordSize = 152;
static_assert(sizeof(FlickerRecord) == kFlickerRecordSize);
static_assert(std::is_trivially_copyable_v<FlickerRecord>);

void encode(const FlickerRecord& r, uint8_t* out);
void decode(const uint8_t* in, FlickerRecord& r);

}  // namespace viewer
