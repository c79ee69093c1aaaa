/*
 * Converts a FlickerRecord to and from its 152-byte form with the shared periodic word codec.
 */
#include "viewer/prepare/flicker_record.h"

#include "viewer/prepare/periodic_record.h"

namespace viewer {

void encode(const FlickerRecord& r, uint8_t* out) { encodePeriodicWords(&r, out, kFlickerRecordSize); }
void decode(const uint8_t* in, FlickerRecord& r) { decodePeriodicWords(in, &r, kFlickerRecordSize); }

}  // namespace viewer
