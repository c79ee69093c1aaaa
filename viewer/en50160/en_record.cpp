/*
 * Converts an ENRecord to and from its kENRecordSize bytes through the shared periodic word
 * coding.
 */
#include "viewer/en50160/en_record.h"

#include "viewer/prepare/periodic_record.h"

namespace viewer {

void encode(const ENRecord& r, uint8_t* out) { encodePeriodicWords(&r, out, kENRecordSize); }
void decode(const uint8_t* in, ENRecord& r) { decodePeriodicWords(in, &r, kENRecordSize); }

}  // namespace viewer
