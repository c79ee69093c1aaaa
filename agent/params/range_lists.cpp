/*
 * Builds the labelled items of the range and frequency rings. Model 2 puts 3 V and 1 kV around the
 * eight common voltage ranges and has its own twelve current ranges from 20 mA to 32 A; any other
 * model has six current ranges from 600 mA to 16 A.
 */
#include "agent/params/range_lists.h"

#include "platform/fmt/fmt.h"

namespace agent {

std::vector<RingItem> voltageRangeItems(int analyzerModel) {
    std::vector<RingItem> items = {{"6 V", 6},     {"12.5 V", 12.5f}, {"25 V", 25},   {"60 V", 60},
                                   {"130 V", 130}, {"250 V", 250},    {"400 V", 400}, {"600 V", 600}};
    if (analyzerModel == 2) {
        items.insert(items.begin(), {"3 V", 3});
        items.push_back({"1 kV", 1000});
    }
    return items;
}

std::vector<RingItem> currentRangeItems(int analyzerModel) {
    if (analyzerModel == 2)
        return {{"20 mA", 0.02f}, {"40 mA", 0.04f}, {"80 mA", 0.08f}, {"150 mA", 0.15f},
                {"300 mA", 0.3f}, {"600 mA", 0.6f}, {"1.2 A", 1.2f},  {"2.5 A", 2.5f},
                {"5 A", 5},       {"10 A", 10},     {"20 A", 20},     {"32 A", 32}};
    return {{"600 mA", 0.6f}, {"1.2 A", 1.2f}, {"2.5 A", 2.5f}, {"5 A", 5}, {"10 A", 10}, {"16 A", 16}};
}

std::vector<RingItem> defaultCurrentRangeItems() {
    // The same values as currentRangeItems gives any model but 2, with decimal commas in the
    // labels.
    return {{"600 mA", 0.6f}, {"1,2 A", 1.2f}, {"2,5 A", 2.5f}, {"5 A", 5}, {"10 A", 10}, {"16 A", 16}};
}

std::vector<RingItem> clampCurrentRangeItems(float nominal) {
    std::vector<RingItem> items;
    // Dividing by 32 down to 1 gives ascending ranges that end at the nominal value; values below
    // 1 are labelled in mA, so a nominal 20 starts at 0.625, shown as 625 mA, and ends at 20 A.
    for (int divisor : {32, 16, 8, 4, 2, 1}) {
        const float v = nominal / static_cast<float>(divisor);
        const std::string label = v < 1.0f ? fmt::Fmt("%f %s", v * 1000.0f, "mA") : fmt::Fmt("%f %s", v, "A");
        items.push_back({label, v});
    }
    return items;
}

std::vector<RingItem> model2SamplingFrequencyItems() {
    // Descending, 100 kHz first, with values in Hz.
    return {{"100 kHz", 100000}, {"25 kHz", 25000}, {"10 kHz", 10000}, {"5 kHz", 5000}};
}

}  // namespace agent
