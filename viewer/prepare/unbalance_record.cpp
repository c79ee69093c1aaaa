/*
 * Converts an UnbalanceRecord to and from its 88-byte file form through the shared periodic-word
 * encoding.
 */
#include "viewer/prepare/unbalance_record.h"

#include "viewer/prepare/periodic_record.h"

namespace viewer {

void encode(const UnbalanceRecord& r, uint8_t* out) { encodePeriodicWords(&r, out, kUnbalanceRecordSize); }
void decode(const uint8_t* in, UnbalanceRecord& r) { decodePeriodicWords(in, &r, kUnbalanceRecordSize); }

}  // namespace viewer
