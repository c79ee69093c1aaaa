// A waveform event file (".evn") as the viewer loads it into records.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "viewer/events/waveform_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    viewer::readWaveformEvent(fuzz::writeInput("fuzz.evn", data, size));
    return 0;
}
