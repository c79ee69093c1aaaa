/*
 * Builds and reads the text of one trigger condition: quantity label, the "\033p100l" stop,
 * direction label, the "\033p200l" stop, threshold. Parsing searches for the column codes without
 * their escape character, sets direction 0 only when '>' follows the first code directly, and
 * keeps a threshold only when the scan reports one value.
 */
#include "agent/conditions/condition_line.h"

#include "platform/fmt/fmt.h"

namespace agent {
namespace {

constexpr std::string_view kDirectionColumn = "p100l";
constexpr std::string_view kThresholdColumn = "p200l";

}  // namespace

std::string conditionPrefix(std::string_view quantityLabel, std::string_view directionLabel) {
    return fmt::Fmt("%s\033p100l%s", quantityLabel, directionLabel);
}

std::string conditionLine(std::string_view quantityLabel, std::string_view directionLabel, double threshold) {
    return conditionPrefix(quantityLabel, directionLabel) + fmt::Fmt("\033p200l%f", threshold);
}

kd::TriggerCondition parseConditionLine(std::string_view line, int quantity) {
    kd::TriggerCondition c;
    c.quantity = quantity;
    c.direction = 1;
    const size_t direction = line.find(kDirectionColumn);
    if (direction != std::string_view::npos) {
        const size_t at = direction + kDirectionColumn.size();
        // For example, a line with ">" right after "p100l" gives direction 0; any other character,
        // or the end of the line there, leaves direction 1.
        if (at < line.size() && line[at] == '>') c.direction = 0;
    }
    const size_t threshold = line.find(kThresholdColumn);
    if (threshold != std::string_view::npos) {
        double value = 0;
        if (fmt::Scan(line.substr(threshold + kThresholdColumn.size()), "%s>%f", &value) == 1) c.threshold = value;
    }
    return c;
}

}  // namespace agent
