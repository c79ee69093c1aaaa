#include "shared/parameter_limits.h"

#include <cmath>
#include <cstdio>

#include "platform/fmt/fmt.h"

namespace kd {
namespace {

// One field's limits; zeroUnset also lets 0 through below min.
struct Limits {
    double min;
    double max;
    bool zeroUnset = false;
};

std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

class LimitCheck {
public:
    explicit LimitCheck(std::string& fault) : fault_(fault) {}

    template <class T>
    void field(const char* name, T value, Limits l) {
        if (!ok_) return;
        const double v = static_cast<double>(value);
        const bool within = std::isfinite(v) && ((v >= l.min && v <= l.max) || (l.zeroUnset && v == 0));
        if (within) return;
        fault_ = fmt::Fmt("%s %s outside %s to %s", name, numberText(v), numberText(l.min), numberText(l.max));
        ok_ = false;
    }
    template <class T, size_t N>
    void field(const char* name, const T (&values)[N], Limits l) {
        for (size_t i = 0; i < N; ++i) field((std::string(name) + " " + std::to_string(i + 1)).c_str(), values[i], l);
    }
    bool ok() const { return ok_; }

private:
    std::string& fault_;
    bool ok_ = true;
};

constexpr double kAnyPanelInteger = 1e9;
// Ranges, frequencies and thresholds the panels offer stay far below this.
constexpr double kLargestMagnitude = 1e6;

}  // namespace

bool parametersWithinLimits(const MeasurementParameters& p, std::string& fault) {
    LimitCheck c(fault);
    c.field("interfaceType", p.interfaceType, {0, 3});
    c.field("gpibAddress", p.gpibAddress, {0, 30});
    c.field("portNumber", p.portNumber, {1, 256, true});
    c.field("voltageRange", p.voltageRange, {0, kLargestMagnitude});
    c.field("currentRange", p.currentRange, {0, kLargestMagnitude});
    c.field("flickerInterval", p.flickerInterval, {1, 1e7, true});
    c.field("waveformChannels", p.waveformChannels, {0, 3});
    c.field("preTrigger", p.preTrigger, {-100000, 0});  // stored negated
    c.field("postTrigger", p.postTrigger, {0, 100000});
    c.field("eventsOption", p.eventsOption, {-kAnyPanelInteger, kAnyPanelInteger});
    c.field("voltageScale", p.voltageScale, {1e-6, 1e6, true});
    c.field("currentScale", p.currentScale, {1e-6, 1e6, true});
    c.field("storageInterval", p.storageInterval, {0.2f, 1e6, true});
    c.field("referenceVoltage", p.referenceVoltage, {0, 1e6});
    c.field("signallingFrequency", p.signallingFrequency, {0, 1e6});
    c.field("filter1", p.filter1, {-kAnyPanelInteger, kAnyPanelInteger});
    c.field("filter2", p.filter2, {-kAnyPanelInteger, kAnyPanelInteger});
    c.field("samplingSheetValue", p.samplingSheetValue, {-kAnyPanelInteger, kAnyPanelInteger});
    c.field("rmsEventFileSeconds", p.rmsEventFileSeconds, {1, 1e7, true});
    c.field("rmsSheetValue", p.rmsSheetValue, {-kAnyPanelInteger, kAnyPanelInteger});
    c.field("signallingHoldSeconds", p.signallingHoldSeconds, {0, 1e7});
    c.field("signallingSheetValue", p.signallingSheetValue, {-kAnyPanelInteger, kAnyPanelInteger});
    c.field("samplingFrequency", p.samplingFrequency, {0, kLargestMagnitude});
    c.field("signallingThreshold", p.signallingThreshold, {0, 1e6});
    c.field("fileSetLength", p.fileSetLength, {1, 1e9, true});
    c.field("dipThreshold", p.dipThreshold, {0, 100});
    c.field("largeBuffer", p.largeBuffer, {0, 1});
    c.field("flickerSystem", p.flickerSystem, {0, 3});
    c.field("durationIntervals", p.durationIntervals, {0, 1e7});
    c.field("samplingLimitMB", p.samplingLimitMB, {0, 1e7});
    c.field("rmsLimitMB", p.rmsLimitMB, {0, 1e7});
    c.field("signallingLimitMB", p.signallingLimitMB, {0, 1e7});
    if (c.ok()) fault.clear();
    return c.ok();
}

}  // namespace kd
