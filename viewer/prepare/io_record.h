#pragma once
// One prepared record of the inputs analysis (item of recordList and record of
// the "io.tmp" working file): the inputs of the cycle that completed the step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "shared/byte_order.h"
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

// The digital inputs of four bits, lowest bit first, as 0.0 or 1.0.
struct InputBits {
    float in[4];
};
inline constexpr auto kInputBits = [] {
    std::array<InputBits, 16> t{};
    for (uint32_t n = 0; n < 16; ++n)
        for (uint32_t i = 0; i < 4; ++i) t[n].in[i] = static_cast<float>((n >> i) & 1u);
    return t;
}();

// The inputs of a cycle header: inputs 1-4 are bits 0-3 of DIST1, inputs 5-8
// bits 4-7 of DIST2. The date and time words are left as they are. In line:
// at every cycle a week is three million rows.
inline void takeInputs(IORecord& r, const kd::CycleHeader& h) {
    std::memcpy(r.AInp, h.aiva, sizeof r.AInp);
    std::memcpy(r.DInp, kInputBits[static_cast<uint32_t>(h.dist1) & 0xFu].in, sizeof(InputBits));
    std::memcpy(r.DInp + 4, kInputBits[(static_cast<uint32_t>(h.dist2) >> 4) & 0xFu].in, sizeof(InputBits));
}

// Byte offsets of the cycle header's words in an encoded record.
inline constexpr size_t kDateAt = 0, kTimeAt = 4, kCountAt = 8, kFstaAt = 16, kFstrAt = 24, kDist1At = 28,
                        kDist2At = 32, kAivaAt = 36;

// A frequency record's words straight from its bytes: only those the step
// rule reads (DATE, TIME, COUNT, FSTA, FSTR) for every record, the inputs
// (DIST1, DIST2, AIVA) only for a record that makes a row. A week at every
// cycle is three million records, most of which make no row.
inline void readStepWords(const uint8_t* record, kd::CycleHeader& h) {
    h.date = kd::getI32(record + kDateAt);
    h.time = kd::getI32(record + kTimeAt);
    h.count = kd::getF32(record + kCountAt);
    h.fsta = kd::getI32(record + kFstaAt);
    h.fstr = kd::getI32(record + kFstrAt);
}
inline void readInputWords(const uint8_t* record, kd::CycleHeader& h) {
    h.dist1 = kd::getI32(record + kDist1At);
    h.dist2 = kd::getI32(record + kDist2At);
    for (size_t i = 0; i < 8; ++i) h.aiva[i] = kd::getF32(record + kAivaAt + 4 * i);
}

void encode(const IORecord& r, uint8_t* out);
void decode(const uint8_t* in, IORecord& r);

}  // namespace viewer
