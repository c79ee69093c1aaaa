#include "viewer/prepare/periodic_record.h"

#include <cstring>

#include "shared/byte_order.h"

namespace viewer {

void encodePeriodicWords(const void* record, uint8_t* out, size_t bytes) {
    const auto* in = static_cast<const uint8_t*>(record);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, in + i, 4);
        kd::putU32(out + i, w);
    }
}

void decodePeriodicWords(const uint8_t* in, void* record, size_t bytes) {
    auto* out = static_cast<uint8_t*>(record);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        const uint32_t w = kd::getU32(in + i);
        std::memcpy(out + i, &w, 4);
    }
}

namespace {
int32_t word(std::span<const std::byte> record, size_t index) {
    int32_t w = 0;
    if (record.size() >= 4 * (index + 1)) std::memcpy(&w, record.data() + 4 * index, 4);
    return w;
}
}  // namespace

int32_t periodicDate(std::span<const std::byte> record) { return word(record, 0); }
int32_t periodicTime(std::span<const std::byte> record) { return word(record, 1); }

}  // namespace viewer
