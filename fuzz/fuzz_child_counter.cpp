// A parent project's "<base>counter.bin" and the children it names.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "viewer/open/child_projects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string parent = fuzz::folder() + "p.hdr";
    fuzz::writeInput("pcounter.bin", data, size);
    if (const auto count = viewer::readChildProjectCounter(parent)) viewer::childrenWithData(parent, *count);
    return 0;
}
