// The drive list "drives.conf" in the program folder, and a path's drive.
#include <cstdint>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput("drives.conf", data, size);
    fileio::driveRoots();
    fileio::driveOf(fuzz::folder() + "x.hdr");
    return 0;
}
