/*
 * Converts a CustomRecord to and from its 1124 bytes through the shared periodic word encoding.
 */
#include "viewer/prepare/custom_record.h"

#include "viewer/prepare/periodic_record.h"

namespace viewer {

void encode(const CustomRecord& r, uint8_t* out) { encodePeriodicWords(&r, out, kCustomRecordSize); }
void decode(const uint8_t* in, CustomRecord& r) { decodePeriodicWords(in, &r, kCustomRecordSize); }

}  // namespace viewer
