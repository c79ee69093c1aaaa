// "logconf.cfg" as the logger reads it.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "sim/logger/mrl5_logger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    sim::parseLoggerConfig(fuzz::text(data, size), error);
    return 0;
}
