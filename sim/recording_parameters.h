#pragma once
// The settings of a PC recording from the simulated analyzer, shared by the
// demo, the benchmarks and the tests; each changes what it needs.
#include <string>

#include "shared/measurement_parameters.h"

namespace sim {

// What the setup panels set, over whatever interface and folder p names: all
// four channels on the 400 V and 10 A ranges, unscaled; 10 kHz sampling;
// 1-s storage; 10-min flicker intervals with a long-term countdown spanning
// the recording; 230 V reference; ripple control at 183.3 Hz above 1 V held
// 2 s; r.m.s. event files of 60 s; one hour of cycles per part set. No
// waveform or input triggers.
void setRecordingSettings(kd::MeasurementParameters& p);

// Those settings for the standard analyzer at GPIB address 7 (where the
// in-process analyzer is usually registered). projectFolder gets a trailing
// separator.
kd::MeasurementParameters recordingParameters(const std::string& projectFolder);

}  // namespace sim
