#pragma once
// The binary records the analyzer sends once per cycle and the records the
// project files are made of. Plain structures; bytes go through the explicit
// little-endian codecs below, never through a struct copy.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kd {

// ---- Encoded sizes -------------------------------------------------------
inline constexpr size_t kCycleHeaderWords = 20;
inline constexpr size_t kMeasuredValueCount = 279;
inline constexpr size_t kSignallingBinCount = 9;  // 3 bins x 3 phases
inline constexpr size_t kHalfWaveCount = 60;      // 20 half-waves x 3 phases

inline constexpr size_t kCycleHeaderSize = 4 * kCycleHeaderWords;
inline constexpr size_t kMeasuredValuesSize = 4 * kMeasuredValueCount;
inline constexpr size_t kSignallingBinsSize = 4 * kSignallingBinCount;
inline constexpr size_t kHalfWaveRmsSize = 4 * kHalfWaveCount;
inline constexpr size_t kInstrumentCycleRecordSize =
    kCycleHeaderSize + kMeasuredValuesSize + kSignallingBinsSize + kHalfWaveRmsSize;
inline constexpr size_t kIntervalRecordSize = kCycleHeaderSize + kMeasuredValuesSize;
inline constexpr size_t kHalfWaveRecordSize = kCycleHeaderSize + kHalfWaveRmsSize;
inline constexpr size_t kFrequencyRecordSize = kCycleHeaderSize + 4;
inline constexpr size_t kSignallingRecordSize = kCycleHeaderSize + 3 * 4;
inline constexpr size_t kWaveformEventHeaderSize = 32;

static_assert(kCycleHeaderSize == 80);
static_assert(kInstrumentCycleRecordSize == 1472);
static_assert(kIntervalRecordSize == 1196);
static_assert(kHalfWaveRecordSize == 320);
static_assert(kFrequencyRecordSize == 84);
static_assert(kSignallingRecordSize == 92);
static_assert(kWaveformEventHeaderSize == 32);

// Byte offsets of the groups inside a cycle record.
inline constexpr size_t kMeasuredValuesOffset = 80;
inline constexpr size_t kSignallingBinsOffset = 1196;
inline constexpr size_t kHalfWaveRmsOffset = 1232;

// ---- Value numbers of MeasuredValues -------------------------------------
inline constexpr int kVoltageRms = 0;          // 4 values, V
inline constexpr int kCurrentRms = 4;          // 4 values, A
inline constexpr int kLineFrequency = 8;       // 3 values, Hz
inline constexpr int kActivePower = 11;        // 3 values, W
inline constexpr int kReactivePower = 14;      // 3 values, VAr
inline constexpr int kApparentPower = 17;      // 3 values, VA
inline constexpr int kPowerFactor = 20;        // 3 values
inline constexpr int kVoltageThd = 23;         // 3 values, %
inline constexpr int kCurrentThd = 26;         // 3 values, %
inline constexpr int kFlicker = 29;            // 4 values, Pst
inline constexpr int kVoltageAngle = 33;       // 3 values, rad
inline constexpr int kCurrentAngle = 36;       // 3 values, rad
inline constexpr int kVoltageHarmonics = 39;   // 3 x 40 values, V
inline constexpr int kCurrentHarmonics = 159;  // 3 x 40 values, A
inline constexpr int kHarmonicOrders = 40;

inline constexpr int kFreq1 = kLineFrequency;      // value 8
inline constexpr int kFreq2 = kLineFrequency + 1;  // value 9: event number in the files

// Value number of a harmonic: group start (kVoltageHarmonics or
// kCurrentHarmonics), phase 1-3, order 1-40.
constexpr int harmonicIndex(int groupStart, int phase, int order) {
    return groupStart + kHarmonicOrders * (phase - 1) + (order - 1);
}

// How the cycles of one storage interval are combined into one value.
enum class Aggregation { Quadratic, Last, Linear };
Aggregation aggregationOf(int valueNumber);

// ---- Records ---------------------------------------------------------------
struct CycleHeader {
    int32_t date = 0;      // packed BCD date word
    int32_t time = 0;      // packed BCD time word
    float count = 0;       // cycle counter, wraps at 65536
    float cycr = 0;        // cycle duration in s
    int32_t fsta = 0;      // cycle state; 2 = valid
    int32_t fltr = 0;      // seconds left in the long-term flicker interval
    int32_t fstr = 0;      // seconds left in the short-term flicker interval
    int32_t dist1 = 0;     // digital input bits
    int32_t dist2 = 0;     // further digital input bits
    float aiva[8] = {};    // analogue inputs 1-8
    int32_t difq[2] = {};  // carried through unchanged
    int32_t sctc = 0;      // cycle count placing a waveform snapshot
};

struct MeasuredValues {
    float v[kMeasuredValueCount] = {};
};

struct SignallingBins {
    float bins[kSignallingBinCount] = {};  // phase p: bins[3(p-1)] .. bins[3(p-1)+2]
};

struct HalfWaveRms {
    float rms[kHalfWaveCount] = {};  // 20 of phase 1, 20 of phase 2, 20 of phase 3
};

struct InstrumentCycleRecord {
    CycleHeader header;
    MeasuredValues values;
    SignallingBins signalling;
    HalfWaveRms halfWaves;
};

struct IntervalRecord {
    CycleHeader header;
    MeasuredValues values;
};

struct HalfWaveRecord {
    CycleHeader header;
    HalfWaveRms halfWaves;
};

struct FrequencyRecord {
    CycleHeader header;
    float frequency = 0;  // value 8 (FREQ1)
};

struct SignallingRecord {
    CycleHeader header;
    float phase[3] = {};  // root of the sum of squares of each phase's bins
};

struct WaveformEventHeader {
    int32_t date = 0;
    int32_t time = 0;
    int32_t fltr = 0;
    int32_t eventNumber = 0;   // condition index, or the negated DIST1 word
    int32_t channelCount = 0;  // 3 or 6
    int32_t firstSample = 0;   // relative to the trigger sample
    int32_t lastSample = 0;
    float samplingFrequency = 0;
};

// A whole ".evn" file: the head, then channelCount x (last - first + 1)
// samples, channel-major.
struct WaveformEventFile {
    WaveformEventHeader header;
    std::vector<float> samples;
};

static_assert(sizeof(CycleHeader) == kCycleHeaderSize);
static_assert(sizeof(MeasuredValues) == kMeasuredValuesSize);
static_assert(sizeof(SignallingBins) == kSignallingBinsSize);
static_assert(sizeof(HalfWaveRms) == kHalfWaveRmsSize);
static_assert(sizeof(WaveformEventHeader) == kWaveformEventHeaderSize);

// ---- Codecs ------------------------------------------------------------------
// encode writes exactly the record's encoded size to out. decode reads the
// leading bytes of in and returns false (leaving the record as it was) when in
// is shorter than the record.
void encode(const CycleHeader& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, CycleHeader& r);
void encode(const MeasuredValues& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, MeasuredValues& r);
void encode(const SignallingBins& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, SignallingBins& r);
void encode(const HalfWaveRms& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, HalfWaveRms& r);
void encode(const InstrumentCycleRecord& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, InstrumentCycleRecord& r);
void encode(const IntervalRecord& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, IntervalRecord& r);
void encode(const HalfWaveRecord& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, HalfWaveRecord& r);
void encode(const FrequencyRecord& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, FrequencyRecord& r);
void encode(const SignallingRecord& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, SignallingRecord& r);
void encode(const WaveformEventHeader& r, uint8_t* out);
bool decode(std::span<const uint8_t> in, WaveformEventHeader& r);

// Encoded size of a record type, for buffers: encodedSize<IntervalRecord>().
template <class R>
constexpr size_t encodedSize();
template <>
constexpr size_t encodedSize<CycleHeader>() {
    return kCycleHeaderSize;
}
template <>
constexpr size_t encodedSize<MeasuredValues>() {
    return kMeasuredValuesSize;
}
template <>
constexpr size_t encodedSize<SignallingBins>() {
    return kSignallingBinsSize;
}
template <>
constexpr size_t encodedSize<HalfWaveRms>() {
    return kHalfWaveRmsSize;
}
template <>
constexpr size_t encodedSize<InstrumentCycleRecord>() {
    return kInstrumentCycleRecordSize;
}
template <>
constexpr size_t encodedSize<IntervalRecord>() {
    return kIntervalRecordSize;
}
template <>
constexpr size_t encodedSize<HalfWaveRecord>() {
    return kHalfWaveRecordSize;
}
template <>
constexpr size_t encodedSize<FrequencyRecord>() {
    return kFrequencyRecordSize;
}
template <>
constexpr size_t encodedSize<SignallingRecord>() {
    return kSignallingRecordSize;
}
template <>
constexpr size_t encodedSize<WaveformEventHeader>() {
    return kWaveformEventHeaderSize;
}

// Encodes into a fresh byte vector of the record's size.
template <class R>
std::vector<uint8_t> toBytes(const R& r) {
    std::vector<uint8_t> out(encodedSize<R>());
    encode(r, out.data());
    return out;
}

// Whole waveform event file. decode refuses (false) a head whose channel count
// is not positive, whose last sample lies before its first, or whose samples
// are not all present in the bytes.
std::vector<uint8_t> encode(const WaveformEventFile& f);
bool decode(std::span<const uint8_t> in, WaveformEventFile& f);
// Sample count the head announces (channels x (last - first + 1)), or -1 when
// the head is not sound.
long long waveformSampleCount(const WaveformEventHeader& h);

// ---- Cutting a cycle record into the file records ------------------------------
IntervalRecord toIntervalRecord(const InstrumentCycleRecord& c);
HalfWaveRecord toHalfWaveRecord(const InstrumentCycleRecord& c);
FrequencyRecord toFrequencyRecord(const InstrumentCycleRecord& c);
SignallingRecord toSignallingRecord(const InstrumentCycleRecord& c);

// Distance between two cycle counters; a count below the previous one has
// wrapped at 65536. 0 means the same cycle sent twice.
float countDistance(float previous, float current);

// ---- The output list -----------------------------------------------------
// The value list of the output list; ends with a line feed.
extern const char* const string_general;
// The whole output-list command sent to the analyzer (ends with a line feed).
std::string outputListCommand();

}  // namespace kd
