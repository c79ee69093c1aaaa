#include "viewer/prepare/io_record.h"

#include "viewer/prepare/periodic_record.h"

namespace viewer {

void takeInputs(IORecord& r, const kd::CycleHeader& h) {
    for (int i = 0; i < 8; ++i) r.AInp[i] = h.aiva[i];
    const uint32_t first = static_cast<uint32_t>(h.dist1), second = static_cast<uint32_t>(h.dist2);
    for (int i = 0; i < 4; ++i) {
        r.DInp[i] = static_cast<float>((first >> i) & 1u);
        r.DInp[4 + i] = static_cast<float>((second >> (4 + i)) & 1u);
    }
}

void encode(const IORecord& r, uint8_t* out) { encodePeriodicWords(&r, out, kIORecordSize); }
void decode(const uint8_t* in, IORecord& r) { decodePeriodicWords(in, &r, kIORecordSize); }

}  // namespace viewer
