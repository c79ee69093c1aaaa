#pragma once
// One prepared record of the custom analysis (item of recordList and record of
// the "cust.tmp" working file): every measured value, word 2 + v holding value v.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "shared/records.h"

namespace viewer {

struct CustomRecord {
    int32_t date = 0;
    int32_t time = 0;
    float values[kd::kMeasuredValueCount] = {};
};

inline constexpr size_t kCustomRecordSize = 1124;
static_assert(sizeof(CustomRecord) == kCustomRecordSize);
static_assert(std::is_trivially_copyable_v<CustomRecord>);

void encode(const CustomRecord& r, uint8_t* out);
void decode(const uint8_t* in, CustomRecord& r);

}  // namespace viewer
