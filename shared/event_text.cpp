/*
 * Turns a trigger event into display text. A non-negative event number selects one trigger
 * condition, shown as quantity, direction, threshold and unit. A negative number carries, in its
 * negation, the set of inputs involved.
 */
#include "shared/event_text.h"

#include "platform/fmt/fmt.h"

namespace kd {

namespace {

constexpr const char* kNames[9] = {"Utrms1", "Utrms2", "Utrms3", "Utrms4", "Itrms1", "Itrms2", "Itrms3", "Itrms4", "f"};
constexpr const char* kUnknown = "?";

bool isQuantity(int32_t q) { return q >= 0 && q < 9; }

}  // namespace

const char* quantityName(int32_t quantity) { return isQuantity(quantity) ? kNames[quantity] : ""; }

const char* quantityUnit(int32_t quantity) {
    if (!isQuantity(quantity)) return "";
    // Quantities 0-3 are voltages, 4-7 currents, and 8 the frequency.
    return quantity < 4 ? "V" : quantity < 8 ? "A" : "Hz";
}

std::string DecodeEventsID(std::span<const TriggerCondition> conditions, int32_t eventNumber, int32_t inputMask) {
    if (eventNumber >= 0) {
        if (static_cast<size_t>(eventNumber) >= conditions.size()) return kUnknown;
        const TriggerCondition& c = conditions[static_cast<size_t>(eventNumber)];
        if (!isQuantity(c.quantity)) return kUnknown;
        // A direction of 0 shows as ">", and any other value as "<".
        const std::string lead = std::string(quantityName(c.quantity)) + (c.direction == 0 ? ">" : "<");
        return fmt::Fmt("%s%f %s", lead, c.threshold, quantityUnit(c.quantity));
    }
    // Negate in 64 bits: the most negative word has no 32-bit negation.
    const long long bits = (-static_cast<long long>(eventNumber)) & 0x3F & inputMask;
    std::string text;
    // Only bits 0-3 add text. For example, event -5 with every mask bit set gives bits 0 and 2, so
    // the text holds "Input 0" and "Input 2", each after a run of spaces.
    for (int k = 0; k < 4; ++k)
        if (bits & (1LL << k)) text = fmt::Fmt("%s         Input %i", text, k);
    return text;
}

}  // namespace kd
