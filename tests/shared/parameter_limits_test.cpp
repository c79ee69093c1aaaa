// The limits a parameter block's numbers must keep, as a header read meets them.
#include "shared/parameter_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "shared/project_header.h"
#include "sim/recording_parameters.h"

namespace {

// These non-finite values feed the cases where infinity or NaN must be refused.
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::nanf("");

// The simulator's recording block with the event settings a first run's
// panels leave (triggers 5 cycles either side, a 90 % dip threshold, r.m.s.
// event files of an hour) and a sampling frequency that is no whole number.
kd::MeasurementParameters recorded() {
    // The simulator's parameters plus the event settings below form a block that every check
    // accepts, so each case's outcome depends only on its own change.
    kd::MeasurementParameters p = sim::recordingParameters("/home/user/");
    p.rmsEventFileSeconds = 3600;
    p.samplingFrequency = 836.3f;
    p.preTrigger = -5;
    p.postTrigger = 5;
    p.dipThreshold = 90;
    return p;
}

// "what" labels a failure; "set" changes a fresh copy of recorded(); "accepted" is the expected
// result of both the limits check and the header decode.
struct Case {
    const char* what;
    std::function<void(kd::MeasurementParameters&)> set;
    bool accepted;
};

// The cases pin the edges. Storage interval 0 passes as unset while 0.1 and -1 fail. The float
// nearest 0.2 passes, but the next float below it fails. Serial port 65535 passes and 65536 fails.
// The float nearest 0.000001 passes for the scales, but the next float below it fails.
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
    {"serial port 311 (ASRL311::INSTR)", [](auto& p) { p.portNumber = 311; }, true},
    {"serial port 65535", [](auto& p) { p.portNumber = 65535; }, true},
    {"serial port 65536", [](auto& p) { p.portNumber = 65536; }, false},
    {"serial port -1", [](auto& p) { p.portNumber = -1; }, false},
    // The panels' minimum 0.000001 typed and stored as the nearest float.
    {"voltage scale 0.000001 as a float", [](auto& p) { p.voltageScale[0] = static_cast<float>(0.000001); }, true},
    {"current scale 1e6 as a float", [](auto& p) { p.currentScale[3] = static_cast<float>(1e6); }, true},
    {"current scale a float below 0.000001",
     [](auto& p) { p.currentScale[1] = std::nextafter(static_cast<float>(0.000001), 0.0f); }, false},
    {"storage interval 0.2 as a float", [](auto& p) { p.storageInterval = static_cast<float>(0.2); }, true},
    {"storage interval a float below 0.2",
     [](auto& p) { p.storageInterval = std::nextafter(static_cast<float>(0.2), 0.0f); }, false},
};

// fault must be empty exactly when the block is accepted, so every refusal gives a reason and no
// acceptance leaves one.
TEST(ParameterLimits, NumbersOutsideThePanelsLimitsAreFound) {
    for (const Case& c : kCases) {
        kd::MeasurementParameters p = recorded();
        c.set(p);
        std::string fault;
        EXPECT_EQ(kd::parametersWithinLimits(p, fault), c.accepted) << c.what << ": " << fault;
        EXPECT_EQ(fault.empty(), c.accepted) << c.what;
    }
    // A default-built block, with every field 0, must also pass.
    kd::MeasurementParameters blank;
    std::string fault;
    EXPECT_TRUE(kd::parametersWithinLimits(blank, fault)) << "a block no panel filled: " << fault;
}

// The same cases go through a full header encode and decode, which must give the same verdicts.
TEST(ParameterLimits, AHeaderOutsideThemIsRefusedAndNamesTheNumber) {
    for (const Case& c : kCases) {
        kd::MeasurementParameters p = recorded();
        c.set(p);
        const auto bytes = kd::encodeHeader(kd::makeProjectHeader(p, {"a"}, {}, {}, {}));
        kd::ProjectHeader h;
        // 77 marks the header, so a refused decode can be shown to leave h unchanged.
        h.lastPartIndex = 77;
        std::string error;
        EXPECT_EQ(kd::decodeHeader(bytes, h, error), c.accepted) << c.what;
        if (c.accepted) continue;
        EXPECT_EQ(h.lastPartIndex, 77) << c.what << ": the header read was changed";
        // A refusal must call the parameters damaged.
        EXPECT_NE(error.find("damaged"), std::string::npos) << c.what << ": " << error;
    }
}

// The refusal names the field, its value and its limits, each as its field
// holds it: integers whole, real numbers with the digits that tell them apart.
TEST(ParameterLimits, TheRefusalNamesTheFieldItsValueAndItsLimits) {
    // Array fields are named with a 1-based channel, so voltageScale[2] appears as "voltageScale
    // 3". Floats print with just enough digits to stand apart from the limit, so the float below
    // 0.000001 prints as 9.999999e-07, not 1e-06. The double prints as 1000000000.5, and integers
    // print whole.
    struct Text {
        std::function<void(kd::MeasurementParameters&)> set;
        const char* fault;
    };
    const Text cases[] = {
        {[](auto& p) { p.storageInterval = 1e30f; }, "storageInterval 1e+30 outside 0.2 to 1e+06"},
        {[](auto& p) { p.interfaceType = 2147483647; }, "interfaceType 2147483647 outside 0 to 3"},
        {[](auto& p) { p.rmsEventFileSeconds = 2046820352; }, "rmsEventFileSeconds 2046820352 outside 1 to 10000000"},
        {[](auto& p) { p.portNumber = 70000; }, "portNumber 70000 outside 1 to 65535"},
        {[](auto& p) { p.voltageScale[2] = 5e-7f; }, "voltageScale 3 5e-07 outside 1e-06 to 1e+06"},
        {[](auto& p) { p.currentScale[0] = std::nextafter(static_cast<float>(0.000001), 0.0f); },
         "currentScale 1 9.999999e-07 outside 1e-06 to 1e+06"},
        {[](auto& p) { p.rmsSheetValue = 1e9 + 0.5; }, "rmsSheetValue 1000000000.5 outside -1000000000 to 1000000000"},
    };
    for (const Text& c : cases) {
        kd::MeasurementParameters p = recorded();
        c.set(p);
        const auto bytes = kd::encodeHeader(kd::makeProjectHeader(p, {}, {}, {}, {}));
        kd::ProjectHeader h;
        std::string error;
        EXPECT_FALSE(kd::decodeHeader(bytes, h, error));
        // The full message must match: a fixed prefix followed by the fault text.
        EXPECT_EQ(error, std::string("the header's parameters are damaged: ") + c.fault);
    }
}

// A block saved by an earlier first run holds 0 where the panels hold more:
// those fields, and only those, take the usable block's values.
TEST(ParameterLimits, UnsetFieldsTakeTheUsableValuesOnceNamed) {
    // The usable block differs from recorded() in portNumber 3 and signallingHoldSeconds 10, which
    // shows which of the two the replacements copy from.
    kd::MeasurementParameters usable = recorded();
    usable.portNumber = 3;
    usable.signallingHoldSeconds = 10;
    kd::MeasurementParameters p;
    // The returned names follow this fixed order. storageInterval and fileSetLength are replaced
    // even though their 0 passes the limits check.
    const std::vector<std::string> replaced = kd::replaceUnsetFields(p, usable);
    EXPECT_EQ(replaced,
              (std::vector<std::string>{"portNumber", "voltageRange", "currentRange", "flickerInterval", "voltageScale",
                                        "currentScale", "storageInterval", "rmsEventFileSeconds", "samplingFrequency",
                                        "fileSetLength", "durationIntervals"}));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(p.voltageScale[c], 1.0f);
        EXPECT_EQ(p.currentRange[c], 10.0f);
    }
    // The value comes from the usable block, not from recorded().
    EXPECT_EQ(p.portNumber, 3);
    EXPECT_EQ(p.storageInterval, 1.0f);
    EXPECT_EQ(p.fileSetLength, 18000);
    EXPECT_EQ(p.durationIntervals, 9999);
    // 0 lies within these panels' own limits.
    EXPECT_EQ(p.signallingHoldSeconds, 0);
    EXPECT_EQ(p.dipThreshold, 0.0f);
    EXPECT_EQ(p.postTrigger, 0);
    std::string fault;
    // After the replacements the block must pass the limits check.
    EXPECT_TRUE(kd::parametersWithinLimits(p, fault)) << fault;

    kd::MeasurementParameters set = recorded();
    set.portNumber = 311;
    set.voltageScale[1] = 2.5f;
    // A block with no unset fields gets no replacements and returns an empty list, even where its
    // values differ from the usable block.
    EXPECT_TRUE(kd::replaceUnsetFields(set, usable).empty());
    EXPECT_EQ(set.voltageScale[1], 2.5f);
    EXPECT_EQ(set.portNumber, 311);
}

}  // namespace
