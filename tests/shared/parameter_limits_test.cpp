// The limits a parameter block's numbers must keep, as a header read meets them.
#include "shared/parameter_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "shared/project_header.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::nanf("");

// A block as the setup panels leave it.
kd::MeasurementParameters recorded() {
    kd::MeasurementParameters p;
    p.interfaceType = 1;
    p.gpibAddress = 7;
    for (int c = 0; c < 4; ++c) {
        p.voltageRange[c] = 400;
        p.currentRange[c] = 10;
        p.voltageScale[c] = 1;
        p.currentScale[c] = 1;
    }
    p.flickerInterval = 600;
    p.storageInterval = 1.0f;
    p.referenceVoltage = 230;
    p.signallingFrequency = 183.3f;
    p.rmsEventFileSeconds = 3600;
    p.fileSetLength = 18000;
    p.samplingFrequency = 836.3f;
    p.preTrigger = -5;
    p.postTrigger = 5;
    p.dipThreshold = 90;
    p.durationIntervals = 9999;
    return p;
}

struct Case {
    const char* what;
    std::function<void(kd::MeasurementParameters&)> set;
    bool accepted;
};

const Case kCases[] = {
    {"a recording's own parameters", [](kd::MeasurementParameters&) {}, true},
    {"storage interval 0 (read as 0.2 s)", [](auto& p) { p.storageInterval = 0; }, true},
    {"storage interval 0.2 s", [](auto& p) { p.storageInterval = 0.2f; }, true},
    {"storage interval 1e6 s", [](auto& p) { p.storageInterval = 1e6f; }, true},
    {"storage interval 0.1 s", [](auto& p) { p.storageInterval = 0.1f; }, false},
    {"storage interval -1", [](auto& p) { p.storageInterval = -1; }, false},
    {"storage interval NaN", [](auto& p) { p.storageInterval = kNaN; }, false},
    {"storage interval infinite", [](auto& p) { p.storageInterval = kInf; }, false},
    {"storage interval 1e30", [](auto& p) { p.storageInterval = 1e30f; }, false},
    {"event file seconds 2046820352", [](auto& p) { p.rmsEventFileSeconds = 2046820352; }, false},
    {"event file seconds 1e7", [](auto& p) { p.rmsEventFileSeconds = 10000000; }, true},
    {"event file seconds -5", [](auto& p) { p.rmsEventFileSeconds = -5; }, false},
    {"file-set length 0 (unset)", [](auto& p) { p.fileSetLength = 0; }, true},
    {"file-set length -1", [](auto& p) { p.fileSetLength = -1; }, false},
    {"pre-trigger 5 cycles (stored -5)", [](auto& p) { p.preTrigger = -5; }, true},
    {"pre-trigger stored positive", [](auto& p) { p.preTrigger = 5; }, false},
    {"post-trigger 100001", [](auto& p) { p.postTrigger = 100001; }, false},
    {"voltage scale 0 (unset)", [](auto& p) { p.voltageScale[2] = 0; }, true},
    {"voltage scale NaN", [](auto& p) { p.voltageScale[2] = kNaN; }, false},
    {"current range infinite", [](auto& p) { p.currentRange[0] = kInf; }, false},
    {"dip threshold 101 %", [](auto& p) { p.dipThreshold = 101; }, false},
    {"sampling frequency 1e30", [](auto& p) { p.samplingFrequency = 1e30f; }, false},
    {"r.m.s. sheet value NaN", [](auto& p) { p.rmsSheetValue = std::nan(""); }, false},
    {"interface type 7", [](auto& p) { p.interfaceType = 7; }, false},
    {"GPIB address 31", [](auto& p) { p.gpibAddress = 31; }, false},
};

TEST(ParameterLimits, NumbersOutsideThePanelsLimitsAreFound) {
    for (const Case& c : kCases) {
        kd::MeasurementParameters p = recorded();
        c.set(p);
        std::string fault;
        EXPECT_EQ(kd::parametersWithinLimits(p, fault), c.accepted) << c.what << ": " << fault;
        EXPECT_EQ(fault.empty(), c.accepted) << c.what;
    }
    kd::MeasurementParameters blank;
    std::string fault;
    EXPECT_TRUE(kd::parametersWithinLimits(blank, fault)) << "a block no panel filled: " << fault;
}

TEST(ParameterLimits, AHeaderOutsideThemIsRefusedAndNamesTheNumber) {
    for (const Case& c : kCases) {
        kd::MeasurementParameters p = recorded();
        c.set(p);
        const auto bytes = kd::encodeHeader(kd::makeProjectHeader(p, {"a"}, {}, {}, {}));
        kd::ProjectHeader h;
        h.lastPartIndex = 77;
        std::string error;
        EXPECT_EQ(kd::decodeHeader(bytes, h, error), c.accepted) << c.what;
        if (c.accepted) continue;
        EXPECT_EQ(h.lastPartIndex, 77) << c.what << ": the header read was changed";
        EXPECT_NE(error.find("damaged"), std::string::npos) << c.what << ": " << error;
    }
    kd::MeasurementParameters p = recorded();
    p.storageInterval = 1e30f;
    kd::ProjectHeader h;
    std::string error;
    kd::decodeHeader(kd::encodeHeader(kd::makeProjectHeader(p, {}, {}, {}, {})), h, error);
    EXPECT_NE(error.find("storageInterval 1e+30 outside 0.2 to 1e+06"), std::string::npos) << error;
}

}  // namespace
