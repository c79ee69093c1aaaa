#pragma once
// One ten-minute record of the EN 50160 analysis (item of recordList and record
// of the "en.tmp" working file).
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace viewer {

inline constexpr int kENSlots = 60;  // ten-second frequency means per record

struct ENRecord {
    int32_t date = 0;              // DATE of the interval record that closed the block
    int32_t time = 0;              // TIME of that record
    float U[3] = {};               // quadratic means of the phase voltages, V
    float Uharm[3][40] = {};       // phase outer, order 1-40 inner, V
    float freq[3][kENSlots] = {};  // ten-second means, Hz; the three rows are equal
    float unbalance = 0;           // mean unbalance factor, %
    float Uthd[3] = {};            // %
    float Plt[3] = {};             // flicker severity carried by the closing record
};

inline constexpr size_t kENRecordSize = 1248;
static_assert(sizeof(ENRecord) == kENRecordSize);
static_assert(offsetof(ENRecord, Uharm) == 20);
static_assert(offsetof(ENRecord, freq) == 500);
static_assert(offsetof(ENRecord, unbalance) == 1220);
static_assert(offsetof(ENRecord, Uthd) == 1224);
static_assert(offsetof(ENRecord, Plt) == 1236);
static_assert(std::is_trivially_copyable_v<ENRecord>);

void encode(const ENRecord& r, uint8_t* out);
void decode(const uint8_t* in, ENRecord& r);

}  // namespace viewer
