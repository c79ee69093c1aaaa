// The project header as every program reads it, and what the viewer derives
// from an accepted header's numbers at once.
#include <cstdint>
#include <span>
#include <string>

#include "shared/project_header.h"
#include "viewer/project/record_locator.h"
#include "viewer/subproject/part_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kd::ProjectHeader h;
    std::string error;
    if (!kd::decodeHeader(std::span<const uint8_t>(data, size), h, error)) return 0;
    const kd::MeasurementParameters& p = h.parameters;
    viewer::subProjectParts(p.fileSetLength, p.storageInterval);
    const float interval = p.storageInterval == 0.0f ? 0.2f : p.storageInterval;
    viewer::cycleRecordIndex(h.lastPartIndex, interval);
    viewer::cycleRecordIndex(h.lastRmsEventIndex, interval);
    kd::encodeHeader(h);
    return 0;
}
