#pragma once
// The text of the measurement description: how a project was recorded, in
// English (language 0) or German (1), Latin-1.
#include <array>
#include <string>
#include <vector>

#include "shared/measurement_parameters.h"

namespace viewer {

// What the description shows besides the parameter block: the project's
// texts and settings as the load took them over, and the recorded period as
// the analysis panel shows it.
struct DescriptionInput {
    std::string projectTitle, measurementPlace;
    std::array<std::string, 6> descriptionLines;
    float storageInterval = 0, referenceVoltage = 0;
    float signallingFrequency = 0, signallingThreshold = 0, samplingFrequency = 0;
    int flickerInterval = 0;
    std::string firstDate, firstTime, lastDate, lastTime;
};

// The lines in order; empty for a language other than 0 or 1.
std::vector<std::string> descriptionText(const kd::MeasurementParameters& parameters, const DescriptionInput& input,
                                         int language);

}  // namespace viewer
