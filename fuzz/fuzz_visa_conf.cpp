// The resource table "visa.conf" in the program folder.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "platform/visa/resource_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeInput("visa.conf", data, size);
    visa::resourceTable();
    return 0;
}
