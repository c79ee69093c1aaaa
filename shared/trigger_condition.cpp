/*
 * Encodes a TriggerCondition as 16 bytes (quantity at offset 0, direction at 4, threshold at 8)
 * and decodes it back, refusing input shorter than that.
 */
#include "shared/trigger_condition.h"

#include "shared/byte_order.h"

namespace kd {

void encode(const TriggerCondition& c, uint8_t* out) {
    putI32(out, c.quantity);
    putI32(out + 4, c.direction);
    putF64(out + 8, c.threshold);
}

bool decode(std::span<const uint8_t> in, TriggerCondition& c) {
    // Bytes past the first 16 are ignored.
    if (in.size() < kTriggerConditionSize) return false;
    c.quantity = getI32(in.data());
    c.direction = getI32(in.data() + 4);
    c.threshold = getF64(in.data() + 8);
    return true;
}

}  // namespace kd
