/*
 * Builds the measurement parameters of a first run for the standard model 1, and sets every
 * channel to the largest voltage and current ranges of a model.
 */
#include "agent/params/first_run_parameters.h"

#include "agent/params/range_lists.h"
#include "agent/params/snapshot_settings.h"

namespace agent {

kd::MeasurementParameters firstRunParameters() {
    constexpr int kStandardModel = 1;
    kd::MeasurementParameters p;
    p.analyzerModel = kStandardModel;
    p.baudRate = 115200;
    p.portNumber = 1;
    // For model 1 this gives 600 V and 16 A on every channel.
    takeLargestRanges(p, kStandardModel);
    for (int ch = 0; ch < 4; ++ch) {
        p.voltageScale[ch] = 1.0f;
        p.currentScale[ch] = 1.0f;
    }
    p.storageInterval = 1.0f;
    p.flickerInterval = 600;
    p.durationIntervals = kUnplannedDuration;
    p.fileSetLength = 18000;
    p.referenceVoltage = 230.0f;
    p.dipThreshold = 90.0f;
    p.signallingFrequency = 175.0f;
    p.signallingThreshold = 1.0f;
    p.signallingHoldSeconds = 10;
    p.rmsEventFileSeconds = 3600;
    p.preTrigger = -5;
    p.postTrigger = 5;
    // The first item the sampling-frequency list offers for this model and 0.
    p.samplingFrequency = samplingFrequencyItems(kStandardModel, 0).front().value;
    p.saveFlags = 0x3;  // half-wave and frequency values
    return p;
}

void takeLargestRanges(kd::MeasurementParameters& p, int analyzerModel) {
    // Both range lists ascend, so back() is the largest: 600 V and 16 A for any model but 2, 1 kV
    // and 32 A for model 2.
    const float voltage = voltageRangeItems(analyzerModel).back().value;
    const float current = currentRangeItems(analyzerModel).back().value;
    for (int ch = 0; ch < 4; ++ch) {
        p.voltageRange[ch] = voltage;
        p.currentRange[ch] = current;
    }
}

}  // namespace agent
