#pragma once
// One prepared record of the unbalance analysis (item of recordList and record
// of the "unb.tmp" working file).
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace viewer {

struct UnbalanceRecord {
    int32_t date = 0;
    int32_t time = 0;
    float U[3] = {};      // V, phases 1-3
    float I[3] = {};      // A
    float phiU[3] = {};   // degrees
    float phiI[3] = {};   // degrees
    float Upos = 0;       // positive-sequence voltage, V
    float Uneg = 0;       // negative-sequence voltage, V
    float Uzero = 0;      // zero-sequence voltage, V
    float unbalance = 0;  // Uneg / Upos, %
    float f = 0;          // Hz
    float U12 = 0;        // line-to-line voltages, V
    float U13 = 0;
    float U23 = 0;
};

inline constexpr size_t kUnbalanceRecordSize = 88;
inline constexpr size_t kUnbalanceValueWords = 20;  // words 2-21
static_assert(sizeof(UnbalanceRecord) == kUnbalanceRecordSize);
static_assert(std::is_trivially_copyable_v<UnbalanceRecord>);

void encode(const UnbalanceRecord& r, uint8_t* out);
void decode(const uint8_t* in, UnbalanceRecord& r);

}  // namespace viewer
