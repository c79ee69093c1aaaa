/*
 * Serializes the measurement parameters into the summary layout in memory, then writes the bytes
 * with one call. The helpers append 4-byte words through kd::putI32 and kd::putF32, and texts as a
 * length word followed by the raw characters.
 */
#include "agent/dialogs/measurement_info_file.h"

#include "platform/fileio/fileio.h"
#include "shared/byte_order.h"
#include "shared/fixed_text.h"

namespace agent {
namespace {

void appendI32(std::vector<uint8_t>& out, int32_t v) {
    uint8_t bytes[4];
    kd::putI32(bytes, v);
    out.insert(out.end(), bytes, bytes + 4);
}

void appendF32(std::vector<uint8_t>& out, float v) {
    uint8_t bytes[4];
    kd::putF32(bytes, v);
    out.insert(out.end(), bytes, bytes + 4);
}

void appendText(std::vector<uint8_t>& out, const std::string& text) {
    // The length counts bytes with no terminator. Example: "Lab" adds 03 00 00 00 then 'L' 'a'
    // 'b'; an empty text adds four zero bytes.
    appendI32(out, static_cast<int32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<uint8_t> encodeMeasurementInfo(const kd::MeasurementParameters& p) {
    std::vector<uint8_t> out;
    // The field order must match the documented layout: the fixed part is 12 bytes, so with every
    // text empty and six description lines the result is 12 + 8 × 4 = 44 bytes.
    appendF32(out, p.referenceVoltage);
    appendF32(out, p.signallingFrequency);
    appendI32(out, p.flickerInterval);
    appendText(out, kd::textOf(p.measurementPlace));
    appendText(out, kd::textOf(p.projectTitle));
    for (const auto& line : p.descriptionLines) appendText(out, kd::textOf(line));
    return out;
}

bool writeMeasurementInfo(const std::string& path, const kd::MeasurementParameters& p) {
    const std::vector<uint8_t> bytes = encodeMeasurementInfo(p);
    return fileio::WriteWholeFile(path, bytes.data(), bytes.size());
}

}  // namespace agent
