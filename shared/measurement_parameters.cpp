/*
 * Converts MeasurementParameters to and from its fixed little-endian byte block. eachField names
 * every field with its byte offset once, and Writer or Reader is passed as the visitor, so both
 * directions share one offset table. Overloads on the field's type pick a 4-byte integer, a 4-byte
 * float, an 8-byte double, an element-wise array, or a raw byte copy. The static_asserts tie the
 * last offsets to the declared sizes.
 */
#include "shared/measurement_parameters.h"

#include <cstring>
#include <type_traits>

#include "shared/byte_order.h"

namespace kd {

namespace {

// Every field with its offset, once, for both directions.
template <class P, class F>
void eachField(P& p, F&& f) {
    // Each offset is the previous offset plus the previous field's size: voltageRange at 16 holds
    // four floats, so currentRange starts at 32. Changing a field's size means moving every later
    // offset.
    f(0, p.interfaceType);
    f(4, p.gpibAddress);
    f(8, p.portNumber);
    f(12, p.baudRate);
    f(16, p.voltageRange);
    f(32, p.currentRange);
    f(48, p.flickerInterval);
    f(52, p.projectFolder);
    f(1076, p.projectBaseName);
    f(1176, p.samplingInputMask);
    f(1180, p.manualTrigger);
    f(1184, p.samplingInputsOn);
    f(1188, p.waveformChannels);
    f(1192, p.preTrigger);
    f(1196, p.postTrigger);
    f(1200, p.rmsInputsOn);
    f(1204, p.rmsInputMask);
    f(1208, p.reserved1208);
    f(1212, p.eventsOption);
    f(1216, p.voltageScale);
    f(1232, p.currentScale);
    f(1248, p.storageInterval);
    f(1252, p.referenceVoltage);
    f(1256, p.signallingFrequency);
    f(1260, p.filter1);
    f(1264, p.filter2);
    f(1268, p.projectTitle);
    f(1298, p.measurementPlace);
    f(1328, p.descriptionLines);
    f(1748, p.samplingSheetValue);
    f(1752, p.rmsEventFileSeconds);
    // rmsSheetValue is a double occupying bytes 1756 to 1763, which is why the next field starts
    // at 1764.
    f(1756, p.rmsSheetValue);
    f(1764, p.signallingHoldSeconds);
    f(1768, p.signallingSheetValue);
    f(1772, p.samplingFrequency);
    f(1776, p.signallingThreshold);
    f(1780, p.externalSensor);
    f(1796, p.fileSetLength);
    f(1800, p.dipThreshold);
    f(1804, p.clampIndex);
    f(1820, p.largeBuffer);
    f(1824, p.flickerSystem);
    f(1828, p.durationIntervals);
    f(1832, p.samplingLimitMB);
    f(1836, p.rmsLimitMB);
    f(1840, p.signallingLimitMB);
    f(1844, p.saveFlags);
    f(1848, p.analyzerModel);
    f(1852, p.reserved);
}

struct Writer {
    uint8_t* out;
    void operator()(size_t off, int32_t v) const { putI32(out + off, v); }
    void operator()(size_t off, float v) const { putF32(out + off, v); }
    void operator()(size_t off, double v) const { putF64(out + off, v); }
    template <size_t N>
    void operator()(size_t off, const int32_t (&v)[N]) const {
        for (size_t i = 0; i < N; ++i) putI32(out + off + 4 * i, v[i]);
    }
    template <size_t N>
    void operator()(size_t off, const float (&v)[N]) const {
        for (size_t i = 0; i < N; ++i) putF32(out + off + 4 * i, v[i]);
    }
    // Character fields, the reserved bytes and the two-dimensional descriptionLines take this
    // overload. For descriptionLines, T is char[70], an array, so the whole 6 x 70 block is copied
    // as bytes.
    template <class T, size_t N>
    requires(sizeof(T) == 1 || std::is_array_v<T>) void operator()(size_t off, const T (&v)[N]) const {
        std::memcpy(out + off, v, sizeof v);
    }
};

struct Reader {
    const uint8_t* in;
    void operator()(size_t off, int32_t& v) const { v = getI32(in + off); }
    void operator()(size_t off, float& v) const { v = getF32(in + off); }
    void operator()(size_t off, double& v) const { v = getF64(in + off); }
    template <size_t N>
    void operator()(size_t off, int32_t (&v)[N]) const {
        for (size_t i = 0; i < N; ++i) v[i] = getI32(in + off + 4 * i);
    }
    template <size_t N>
    void operator()(size_t off, float (&v)[N]) const {
        for (size_t i = 0; i < N; ++i) v[i] = getF32(in + off + 4 * i);
    }
    template <class T, size_t N>
    requires(sizeof(T) == 1 || std::is_array_v<T>) void operator()(size_t off, T (&v)[N]) const {
        std::memcpy(v, in + off, sizeof v);
    }
};

static_assert(1852 + kParametersReservedSize == kMeasurementParametersSize);
static_assert(1328 + kDescriptionLines * kDescriptionLineLength == 1748);

}  // namespace

void encode(const MeasurementParameters& p, uint8_t* out) {
    // Zeroing first fixes the value of any byte that no field writes.
    std::memset(out, 0, kMeasurementParametersSize);
    eachField(p, Writer{out});
}

bool decode(std::span<const uint8_t> in, MeasurementParameters& p) {
    // Short input is refused before any field is read, so p stays as it was; bytes past the block
    // are ignored.
    if (in.size() < kMeasurementParametersSize) return false;
    eachField(p, Reader{in.data()});
    return true;
}

}  // namespace kd
