/*
 * Fills measurement parameters with fixed recording settings: the same voltage and current ranges
 * and unit scales on all four channels, the flicker, storage and event intervals, and the
 * reference and signalling values. recordingParameters adds the interface fields and stores the
 * project folder with a trailing separator.
 */
#include "sim/recording_parameters.h"

#include "platform/fileio/paths.h"
#include "shared/fixed_text.h"

namespace sim {

void setRecordingSettings(kd::MeasurementParameters& p) {
    for (int c = 0; c < 4; ++c) {
        p.voltageRange[c] = 400;
        p.currentRange[c] = 10;
        p.voltageScale[c] = 1;
        p.currentScale[c] = 1;
    }
    p.flickerInterval = 600;
    p.durationIntervals = 9999;
    p.storageInterval = 1.0f;
    p.referenceVoltage = 230;
    p.signallingFrequency = 183.3f;
    p.signallingThreshold = 1.0f;
    p.signallingHoldSeconds = 2;
    p.rmsEventFileSeconds = 60;
    p.fileSetLength = 18000;
    p.samplingFrequency = 10000;
}

kd::MeasurementParameters recordingParameters(const std::string& projectFolder) {
    kd::MeasurementParameters p;
    p.interfaceType = 1;
    p.gpibAddress = 7;
    p.analyzerModel = 1;
    setRecordingSettings(p);
    kd::setText(p.projectFolder, fileio::withTrailingSeparator(projectFolder));
    return p;
}

}  // namespace sim
