#pragma once
// Whole files as bytes, for tests that write hand-made records and read
// back what the code wrote.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/records.h"

namespace kdtest {

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);  // fails the test when it cannot
std::vector<uint8_t> readBytes(const std::string& path);                      // empty when missing
long long fileSize(const std::string& path);                                  // -1 when missing

// Records back to back through their encoders, then trailingBytes of fill
// (a torn last record).
template <class R>
std::vector<uint8_t> bytesOf(const std::vector<R>& records, size_t trailingBytes = 0, uint8_t fill = 0x5A) {
    std::vector<uint8_t> out;
    for (const R& r : records) {
        const auto b = kd::toBytes(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    out.insert(out.end(), trailingBytes, fill);
    return out;
}

}  // namespace kdtest
