/*
 * Checks the numeric fields of a MeasurementParameters block against per-field limits, and fills
 * unset fields from another block. forEachField lists each field with its Limits once and hands
 * the same field of two blocks to a visitor. LimitCheck reads only the first block and records the
 * first violation, while UnsetReplacement writes into the first block from the second. Arrays are
 * visited element by element. Fields not listed, such as the text fields and masks, are neither
 * checked nor replaced.
 */
#include "shared/parameter_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "platform/fmt/fmt.h"

namespace kd {
namespace {

// Unset: 0 stands for a value no panel set, below min as it may be.
enum class Zero { Value, Unset };

struct Limits {
    double min;
    double max;
    Zero zero = Zero::Value;
};

// Used as both bounds of fields checked for little more than size. For a double such as
// rmsSheetValue, within's isfinite test also makes infinity and NaN fail.
constexpr double kAnyPanelInteger = 1e9;
// Ranges, frequencies and thresholds the panels offer stay far below this.
constexpr double kLargestMagnitude = 1e6;

// Every number of the block with its limits, in the block's order; f gets the
// same field of a and of b.
template <class A, class B, class F>
void forEachField(A& a, B& b, F&& f) {
    f("interfaceType", a.interfaceType, b.interfaceType, Limits{0, 3});
    f("gpibAddress", a.gpibAddress, b.gpibAddress, Limits{0, 30});
    f("portNumber", a.portNumber, b.portNumber, Limits{1, kLargestPortNumber, Zero::Unset});
    f("voltageRange", a.voltageRange, b.voltageRange, Limits{0, kLargestMagnitude, Zero::Unset});
    f("currentRange", a.currentRange, b.currentRange, Limits{0, kLargestMagnitude, Zero::Unset});
    f("flickerInterval", a.flickerInterval, b.flickerInterval, Limits{1, 1e7, Zero::Unset});
    f("waveformChannels", a.waveformChannels, b.waveformChannels, Limits{0, 3});
    f("preTrigger", a.preTrigger, b.preTrigger, Limits{-100000, 0});  // stored negated
    f("postTrigger", a.postTrigger, b.postTrigger, Limits{0, 100000});
    f("eventsOption", a.eventsOption, b.eventsOption, Limits{-kAnyPanelInteger, kAnyPanelInteger});
    f("voltageScale", a.voltageScale, b.voltageScale, Limits{1e-6, 1e6, Zero::Unset});
    f("currentScale", a.currentScale, b.currentScale, Limits{1e-6, 1e6, Zero::Unset});
    f("storageInterval", a.storageInterval, b.storageInterval, Limits{kShortestStorageInterval, 1e6, Zero::Unset});
    f("referenceVoltage", a.referenceVoltage, b.referenceVoltage, Limits{0, 1e6});
    f("signallingFrequency", a.signallingFrequency, b.signallingFrequency, Limits{0, 1e6});
    f("filter1", a.filter1, b.filter1, Limits{-kAnyPanelInteger, kAnyPanelInteger});
    f("filter2", a.filter2, b.filter2, Limits{-kAnyPanelInteger, kAnyPanelInteger});
    f("samplingSheetValue", a.samplingSheetValue, b.samplingSheetValue, Limits{-kAnyPanelInteger, kAnyPanelInteger});
    f("rmsEventFileSeconds", a.rmsEventFileSeconds, b.rmsEventFileSeconds, Limits{1, 1e7, Zero::Unset});
    f("rmsSheetValue", a.rmsSheetValue, b.rmsSheetValue, Limits{-kAnyPanelInteger, kAnyPanelInteger});
    f("signallingHoldSeconds", a.signallingHoldSeconds, b.signallingHoldSeconds, Limits{0, 1e7});
    f("signallingSheetValue", a.signallingSheetValue, b.signallingSheetValue,
      Limits{-kAnyPanelInteger, kAnyPanelInteger});
    f("samplingFrequency", a.samplingFrequency, b.samplingFrequency, Limits{0, kLargestMagnitude, Zero::Unset});
    f("signallingThreshold", a.signallingThreshold, b.signallingThreshold, Limits{0, 1e6});
    f("fileSetLength", a.fileSetLength, b.fileSetLength, Limits{1, kLargestFileSetLength, Zero::Unset});
    f("dipThreshold", a.dipThreshold, b.dipThreshold, Limits{0, 100});
    f("largeBuffer", a.largeBuffer, b.largeBuffer, Limits{0, 1});
    f("flickerSystem", a.flickerSystem, b.flickerSystem, Limits{0, 3});
    // 0 would configure a recording of no length.
    f("durationIntervals", a.durationIntervals, b.durationIntervals, Limits{0, 1e7, Zero::Unset});
    f("samplingLimitMB", a.samplingLimitMB, b.samplingLimitMB, Limits{0, 1e7});
    f("rmsLimitMB", a.rmsLimitMB, b.rmsLimitMB, Limits{0, 1e7});
    f("signallingLimitMB", a.signallingLimitMB, b.signallingLimitMB, Limits{0, 1e7});
}

// Integers as integers; a real number with the fewest digits that read back
// as the same number of its type.
template <class T>
std::string numberText(T v) {
    if constexpr (std::is_integral_v<T>) {
        return std::to_string(v);
    } else {
        char text[48];
        // Starts at digits10 and adds digits until the text reads back as the same value of T,
        // stopping at max_digits10. For float 0.2f, "%.6g" gives "0.2", which strtod reads and
        // narrows back to 0.2f, so "0.2" is used.
        for (int digits = std::numeric_limits<T>::digits10;; ++digits) {
            std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
            if (digits >= std::numeric_limits<T>::max_digits10 || static_cast<T>(std::strtod(text, nullptr)) == v)
                return text;
        }
    }
}

template <class T>
bool within(T v, const Limits& l) {
    // An unset 0 passes before any range test, so portNumber 0 is accepted although its minimum is
    // 1.
    if (l.zero == Zero::Unset && v == 0) return true;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) return false;
        // Limits are narrowed to T first, so a float is judged in float precision. 1e-6f lies just
        // below the double 1e-6 but equals static_cast<float>(1e-6), so the smallest voltageScale
        // passes.
        return v >= static_cast<T>(l.min) && v <= static_cast<T>(l.max);
    } else {
        // Integers are widened to double, which holds every int32 exactly.
        return static_cast<double>(v) >= l.min && static_cast<double>(v) <= l.max;
    }
}

class LimitCheck {
public:
    explicit LimitCheck(std::string& fault) : fault_(fault) {}

    template <class T>
    void operator()(const char* name, const T& value, const T&, const Limits& l) {
        check(name, value, l);
    }
    template <class T, size_t N>
    void operator()(const char* name, const T (&values)[N], const T (&)[N], const Limits& l) {
        // Array elements are named from 1: index 0 of voltageRange is reported as "voltageRange
        // 1".
        for (size_t i = 0; i < N; ++i) check(std::string(name) + " " + std::to_string(i + 1), values[i], l);
    }
    bool ok() const { return ok_; }

private:
    template <class T>
    void check(const std::string& name, T value, const Limits& l) {
        // Once a fault is recorded, later checks return at once, so fault names the first field
        // outside its limits in forEachField's order.
        if (!ok_ || within(value, l)) return;
        // Limits print in the field's own type, so an int field shows "1 to 65535" rather than
        // real numbers.
        fault_ = fmt::Fmt("%s %s outside %s to %s", name, numberText(value), numberText(static_cast<T>(l.min)),
                          numberText(static_cast<T>(l.max)));
        ok_ = false;
    }

    std::string& fault_;
    bool ok_ = true;
};

class UnsetReplacement {
public:
    template <class T>
    void operator()(const char* name, T& value, const T& usable, const Limits& l) {
        replace(name, value, usable, l);
    }
    template <class T, size_t N>
    void operator()(const char* name, T (&values)[N], const T (&usable)[N], const Limits& l) {
        for (size_t i = 0; i < N; ++i) replace(name, values[i], usable[i], l);
    }
    std::vector<std::string> replaced;

private:
    template <class T>
    void replace(const char* name, T& value, T usable, const Limits& l) {
        // Only Zero::Unset fields that are 0 in p and non-zero in usable change; a 0 in usable
        // leaves p's 0 as it is.
        if (l.zero != Zero::Unset || value != 0 || usable == 0) return;
        value = usable;
        // An array field adds its name only once, even when several of its elements are replaced.
        if (std::find(replaced.begin(), replaced.end(), name) == replaced.end()) replaced.emplace_back(name);
    }
};

}  // namespace

bool parametersWithinLimits(const MeasurementParameters& p, std::string& fault) {
    LimitCheck check(fault);
    forEachField(p, p, check);
    // fault is cleared only on success; on failure it keeps the message naming the field.
    if (check.ok()) fault.clear();
    return check.ok();
}

std::vector<std::string> replaceUnsetFields(MeasurementParameters& p, const MeasurementParameters& usable) {
    UnsetReplacement replacement;
    // p is passed as the first block, so the visitor writes into it and only reads usable.
    forEachField(p, usable, replacement);
    return replacement.replaced;
}

}  // namespace kd
