/*
 * Encodes and decodes an IORecord as its 72 bytes of words through the periodic word codec.
 */
#include "viewer/prepare/io_record.h"

#include "viewer/prepare/periodic_record.h"

namespace viewer {

void encode(const IORecord& r, uint8_t* out) { encodePeriodicWords(&r, out, kIORecordSize); }
void decode(const uint8_t* in, IORecord& r) { decodePeriodicWords(in, &r, kIORecordSize); }

}  // namespace viewer
