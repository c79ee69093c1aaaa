/*
 * Converts a SignalRecord to and from its 20 bytes through the shared periodic word codec.
 */
#include "viewer/prepare/signal_record.h"

#include "viewer/prepare/periodic_record.h"

namespace viewer {

void encode(const SignalRecord& r, uint8_t* out) { encodePeriodicWords(&r, out, kSignalRecordSize); }
void decode(const uint8_t* in, SignalRecord& r) { decodePeriodicWords(in, &r, kSignalRecordSize); }

}  // namespace viewer
