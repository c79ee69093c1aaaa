#pragma once
// Prepared records of the periodic analyses: int32 date word, int32 time word,
// then float32 values, 4-byte little-endian words without padding. In memory
// (recordList items) they are host-order structs of the same word layout.
#include <cstddef>
#include <cstdint>
#include <span>

namespace viewer {

// Word-wise codec valid for every periodic record: each 4-byte word is copied
// between the file's little-endian order and the host's. bytes is a multiple
// of 4; in and out hold bytes bytes.
void encodePeriodicWords(const void* record, uint8_t* out, size_t bytes);
void decodePeriodicWords(const uint8_t* in, void* record, size_t bytes);

// Date and time words of a record held in host order.
int32_t periodicDate(std::span<const std::byte> record);
int32_t periodicTime(std::span<const std::byte> record);

}  // namespace viewer
