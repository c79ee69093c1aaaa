#pragma once
// One prepared record of the inputs analysis (item of recordList and record of
// the "io.tmp" working file): the inputs of the cycle that completed the step.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "shared/records.h"

namespace viewer {

struct IORecord {
    int32_t date = 0;
    int32_t time = 0;
    float AInp[8] = {};  // analogue inputs 1-8 (AIVA1-AIVA8)
    float DInp[8] = {};  // digital inputs 1-8 as 0.0 or 1.0
};

inline constexpr size_t kIORecordSize = 72;
static_assert(sizeof(IORecord) == kIORecordSize);
static_assert(std::is_trivially_copyable_v<IORecord>);

// The inputs of a cycle header: inputs 1-4 are bits 0-3 of DIST1, inputs 5-8
// bits 4-7 of DIST2. The date and time words are left as they are.
void takeInputs(IORecord& r, const kd::CycleHeader& h);

void encode(const IORecord& r, uint8_t* out);
void decode(const uint8_t* in, IORecord& r);

}  // namespace viewer
