/*
 * Reads and writes a HarmonicRecord as its 1028 bytes through the shared periodic word functions.
 */
#include "viewer/prepare/harmonic_record.h"

#include "viewer/prepare/periodic_record.h"

namespace viewer {

void encode(const HarmonicRecord& r, uint8_t* out) { encodePeriodicWords(&r, out, kHarmonicRecordSize); }
void decode(const uint8_t* in, HarmonicRecord& r) { decodePeriodicWords(in, &r, kHarmonicRecordSize); }

}  // namespace viewer
