#pragma once
// Writes the measurement description into the description panel's text box.
#include "shared/measurement_parameters.h"

namespace viewer {

// When the project has records, first spans the overview's cursors over the
// whole project and fires the overview's callback, which writes the period
// texts of the analysis panel; then writes the text of descriptionText.
// A language other than 0 or 1 leaves the text box as it was.
void WriteDescription(const kd::MeasurementParameters& parameters, int language);

}  // namespace viewer
