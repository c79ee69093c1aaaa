#pragma once
// One trigger condition of a recording (16 bytes on disk).
#include <cstddef>
#include <cstdint>
#include <span>

namespace kd {

inline constexpr size_t kTriggerConditionSize = 16;

struct TriggerCondition {
    int32_t quantity = 0;   // value number 0-8 of MeasuredValues
    int32_t direction = 0;  // 0: fires above the threshold, 1: below
    double threshold = 0;   // in the quantity's unit
};

void encode(const TriggerCondition& c, uint8_t* out);
bool decode(std::span<const uint8_t> in, TriggerCondition& c);

}  // namespace kd
