// The older header form the viewer still opens.
#include <cstdint>
#include <span>
#include <string>

#include "viewer/open/legacy_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    viewer::LegacyProjectHeader h;
    std::string error;
    viewer::decodeLegacyHeader(std::span<const uint8_t>(data, size), h, error);
    return 0;
}
