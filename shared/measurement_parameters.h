#pragma once
// MeasurementParameters: every setting of one recording, kept by the agent in
// `para`, copied into each project header and read back by the viewer.
// 2696 bytes on disk, little-endian, no padding; the 8-byte rmsSheetValue sits
// unaligned at offset 1756, so the block is only ever moved through encode/decode.
#include <cstddef>
#include <cstdint>
#include <span>

namespace kd {

inline constexpr size_t kMeasurementParametersSize = 2696;
inline constexpr size_t kParametersReservedSize = 844;  // bytes 1852-2695
inline constexpr int kDescriptionLines = 6;
inline constexpr int kDescriptionLineLength = 70;

// Values of MeasurementParameters::interfaceType.
inline constexpr int32_t kInterfaceLogger = 2;  // the logger's own drive
inline constexpr int32_t kInterfaceCopy = 3;    // a copy or sub-project on the PC

struct MeasurementParameters {
    int32_t interfaceType = 0;  // 0 serial, 1 GPIB, 2 logger MRL5, 3 copy / sub-project
    int32_t gpibAddress = 0;
    int32_t portNumber = 0;
    int32_t baudRate = 0;
    float voltageRange[4] = {};
    float currentRange[4] = {};
    int32_t flickerInterval = 0;
    char projectFolder[1024] = {};
    char projectBaseName[100] = {};
    int32_t samplingInputMask = 0;
    int32_t manualTrigger = 0;
    int32_t samplingInputsOn = 0;
    int32_t waveformChannels = 0;  // bit 0 voltages, bit 1 currents
    int32_t preTrigger = 0;        // cycles before the trigger, stored negated
    int32_t postTrigger = 0;
    int32_t rmsInputsOn = 0;
    int32_t rmsInputMask = 0;
    int32_t reserved1208 = 0;
    int32_t eventsOption = 0;
    float voltageScale[4] = {};
    float currentScale[4] = {};
    float storageInterval = 0;
    float referenceVoltage = 0;
    float signallingFrequency = 0;
    int32_t filter1 = 0;
    int32_t filter2 = 0;
    char projectTitle[30] = {};
    char measurementPlace[30] = {};
    char descriptionLines[kDescriptionLines][kDescriptionLineLength] = {};
    int32_t samplingSheetValue = 0;
    int32_t rmsEventFileSeconds = 0;
    double rmsSheetValue = 0;  // offset 1756, unaligned
    int32_t signallingHoldSeconds = 0;
    int32_t signallingSheetValue = 0;
    float samplingFrequency = 0;
    float signallingThreshold = 0;
    int32_t externalSensor[4] = {};
    int32_t fileSetLength = 0;
    float dipThreshold = 0;
    int32_t clampIndex[4] = {};
    int32_t largeBuffer = 0;
    int32_t flickerSystem = 0;
    int32_t durationIntervals = 0;
    int32_t samplingLimitMB = 0;
    int32_t rmsLimitMB = 0;
    int32_t signallingLimitMB = 0;
    int32_t saveFlags = 0;  // bit 0 half-waves, 1 frequency, 2 sampling events, 3 r.m.s. events, 4 signalling
    int32_t analyzerModel = 0;
    uint8_t reserved[kParametersReservedSize] = {};  // carried through as read
};

// Writes exactly kMeasurementParametersSize bytes.
void encode(const MeasurementParameters& p, uint8_t* out);
// Reads the first kMeasurementParametersSize bytes; false (p untouched) when
// fewer are present.
bool decode(std::span<const uint8_t> in, MeasurementParameters& p);

}  // namespace kd
