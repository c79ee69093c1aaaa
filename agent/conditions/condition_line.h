#pragma once
// Condition lines: the label of one trigger condition in the event sheets'
// lists, "<quantity>\033p100l<direction>\033p200l<threshold>", from which the
// trigger tables are built. Numbers are written and read in the C locale.
#include <string>
#include <string_view>

#include "shared/trigger_condition.h"

namespace agent {

// The quantity and direction part of a line, without the threshold column.
std::string conditionPrefix(std::string_view quantityLabel, std::string_view directionLabel);
// The whole line; the threshold is written with "%f".
std::string conditionLine(std::string_view quantityLabel, std::string_view directionLabel, double threshold);

// The condition a line stands for, with the quantity its list item carries:
// direction 0 when the text after the first column stop starts with ">",
// otherwise 1; the threshold read after the second column stop (0 when the
// line holds none).
kd::TriggerCondition parseConditionLine(std::string_view line, int quantity);

}  // namespace agent
