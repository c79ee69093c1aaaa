// A kept dip or swell file (".dip", ".swl") as the dips view reads it.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "viewer/dips/dip_swell_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    viewer::DipSwellEvent event;
    viewer::readDipSwellFile(fuzz::writeInput("fuzz.dip", data, size), event);
    return 0;
}
