/*
 * Stores and loads fixed-width integers and floats as little-endian bytes in caller buffers. It
 * works one byte at a time, so neither the host's byte order nor alignment matters. The 64-bit and
 * floating forms are built on the 32-bit pair.
 */
#pragma once
// Little-endian field access for the binary records, independent of the host's
// byte order and of alignment.
#include <bit>
#include <cstdint>
#include <cstring>

namespace kd {

// The lowest byte goes first, so 0x12345678 is stored as 78 56 34 12.
inline void putU32(uint8_t* out, uint32_t v) {
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}
// Each byte is widened to 32 bits before shifting. Left as a promoted int, a byte of 0x80 or more
// shifted up 24 places would overflow.
inline uint32_t getU32(const uint8_t* in) {
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
           static_cast<uint32_t>(in[3]) << 24;
}
inline void putU64(uint8_t* out, uint64_t v) {
    putU32(out, static_cast<uint32_t>(v));
    putU32(out + 4, static_cast<uint32_t>(v >> 32));
}
inline uint64_t getU64(const uint8_t* in) {
    return static_cast<uint64_t>(getU32(in)) | static_cast<uint64_t>(getU32(in + 4)) << 32;
}

inline void putI32(uint8_t* out, int32_t v) { putU32(out, static_cast<uint32_t>(v)); }
inline int32_t getI32(const uint8_t* in) { return static_cast<int32_t>(getU32(in)); }
inline void putF32(uint8_t* out, float v) { putU32(out, std::bit_cast<uint32_t>(v)); }
inline float getF32(const uint8_t* in) { return std::bit_cast<float>(getU32(in)); }
inline void putF64(uint8_t* out, double v) { putU64(out, std::bit_cast<uint64_t>(v)); }
inline double getF64(const uint8_t* in) { return std::bit_cast<double>(getU64(in)); }

}  // namespace kd
