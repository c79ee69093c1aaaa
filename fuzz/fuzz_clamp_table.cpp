// The clamp table "CLAMPS.CFG".
#include <cstdint>

#include "agent/ranges/clamp_table.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input is written as CLAMPS.CFG in the process's folder; the reader's result is dropped.
    agent::readClampTable(fuzz::writeInput("CLAMPS.CFG", data, size));
    return 0;
}
