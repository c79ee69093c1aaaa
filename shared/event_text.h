#pragma once
// The event-text decoder shared by both programs.
#include <cstdint>
#include <span>
#include <string>

#include "shared/trigger_condition.h"

namespace kd {

// Text shown for an event number in the event lists of both programs:
// - eventNumber >= 0: the condition of that index in the table, as
//   "<name><op><threshold %f> <unit>", e.g. "Utrms1>253.000000 V";
// - eventNumber < 0: the digital inputs among bits 0-3 of
//   (-eventNumber) & 0x3F & inputMask, each as nine blanks and "Input k";
//   empty when none is named.
// An index beyond the table, or a condition whose quantity is not 0-8, gives
// "?" (a corrupt file must not make the list read outside its tables).
std::string DecodeEventsID(std::span<const TriggerCondition> conditions, int32_t eventNumber, int32_t inputMask);

// The quantity name ("Utrms1" .. "Itrms4", "f") and unit ("V", "A", "Hz") of a
// trigger quantity 0-8; "" outside.
const char* quantityName(int32_t quantity);
const char* quantityUnit(int32_t quantity);

}  // namespace kd
