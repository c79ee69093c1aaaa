#pragma once
// One prepared record of the signalling analysis (item of recordList only).
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace viewer {

struct SignalRecord {
    int32_t date = 0;
    int32_t time = 0;
    float Usign[3] = {};  // signalling voltage of phases 1-3, V
};

inline constexpr size_t kSignalRecordSize = 20;
static_assert(sizeof(SignalRecord) == kSignalRecordSize);
static_assert(std::is_trivially_copyable_v<SignalRecord>);

void encode(const SignalRecord& r, uint8_t* out);
void decode(const uint8_t* in, SignalRecord& r);

}  // namespace viewer
