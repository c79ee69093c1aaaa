/*
 * Copies periodic records word by word between host order and the little-endian order of the
 * working files, and reads the date and time words of a record held in host order.
 */
#include "viewer/prepare/periodic_record.h"

#include <bit>
#include <cstring>

#include "shared/byte_order.h"

namespace viewer {

// The working files are little-endian: on such a host a record is one copy.
void encodePeriodicWords(const void* record, uint8_t* out, size_t bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        // Only whole words are copied: a bytes of 10 copies 8, the same as the word loop used on
        // other hosts.
        std::memcpy(out, record, bytes / 4 * 4);
        return;
    }
    const auto* in = static_cast<const uint8_t*>(record);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        uint32_t w;
        // The word is copied out with memcpy, so the record needs no 4-byte alignment.
        std::memcpy(&w, in + i, 4);
        kd::putU32(out + i, w);
    }
}

void decodePeriodicWords(const uint8_t* in, void* record, size_t bytes) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(record, in, bytes / 4 * 4);
        return;
    }
    auto* out = static_cast<uint8_t*>(record);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        const uint32_t w = kd::getU32(in + i);
        std::memcpy(out + i, &w, 4);
    }
}

namespace {
int32_t word(std::span<const std::byte> record, size_t index) {
    int32_t w = 0;
    // A record too short to hold the word gives 0 rather than reading past its end; word 0 is the
    // date, word 1 the time.
    if (record.size() >= 4 * (index + 1)) std::memcpy(&w, record.data() + 4 * index, 4);
    return w;
}
}  // namespace

int32_t periodicDate(std::span<const std::byte> record) { return word(record, 0); }
int32_t periodicTime(std::span<const std::byte> record) { return word(record, 1); }

}  // namespace viewer
