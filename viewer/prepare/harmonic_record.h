#pragma once
// One prepared record of the harmonics analysis (item of recordList and record
// of the "harm.tmp" working file).
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace viewer {

struct HarmonicRecord {
    int32_t date = 0;
    int32_t time = 0;
    float U[4] = {};  // r.m.s. voltages, channels 1-4
    float I[4] = {};  // r.m.s. currents, channels 1-4
    float Uthd[3] = {};
    float Ithd[3] = {};
    float f = 0;
    float Uharm[3][40] = {};  // phase outer, order 1-40 inner
    float Iharm[3][40] = {};
};

inline constexpr size_t kHarmonicRecordSize = 1028;
inline constexpr size_t kHarmonicValueWords = 255;  // words 2-256
static_assert(sizeof(HarmonicRecord) == kHarmonicRecordSize);
static_assert(std::is_trivially_copyable_v<HarmonicRecord>);

void encode(const HarmonicRecord& r, uint8_t* out);
void decode(const uint8_t* in, HarmonicRecord& r);

}  // namespace viewer
