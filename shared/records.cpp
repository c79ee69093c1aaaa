/*
 * Encodes and decodes the analyzer's cycle record and the project-file records field by field in
 * little-endian order, and cuts a whole cycle record into the smaller file records. The composite
 * codecs call the group codecs at the fixed offsets of records.h. Each decode checks the full
 * record size before reading anything, so the group decodes it calls on subspans cannot fail. A
 * waveform event file has a variable length: the sample count its head announces is checked
 * against the bytes present before the sample vector is sized. The output-list command is built as
 * one text from a fixed header part and string_general.
 */
#include "shared/records.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "shared/byte_order.h"

namespace kd {

namespace {

// The files are little-endian: on such a host a run of words is one copy.
void putFloats(uint8_t* out, const float* v, size_t n) {
    // The branch is chosen at compile time. n counts words, so 4 x n bytes are written; on a
    // big-endian host each float goes through putF32 on its own.
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(out, v, 4 * n);
    else
        for (size_t i = 0; i < n; ++i) putF32(out + 4 * i, v[i]);
}
void getFloats(const uint8_t* in, float* v, size_t n) {
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(v, in, 4 * n);
    else
        for (size_t i = 0; i < n; ++i) v[i] = getF32(in + 4 * i);
}

}  // namespace

// Values 29-32 (flicker) take the last cycle's value, and 33-38 (angles) are combined linearly.
// Every other number is quadratic, including the harmonics, everything below 29 and any number
// outside 0-278. For example, 30 gives Last, 36 gives Linear and 39 gives Quadratic.
Aggregation aggregationOf(int valueNumber) {
    if (valueNumber >= kFlicker && valueNumber < kVoltageAngle) return Aggregation::Last;
    if (valueNumber >= kVoltageAngle && valueNumber < kVoltageHarmonics) return Aggregation::Linear;
    return Aggregation::Quadratic;
}

// ---- CycleHeader ---------------------------------------------------------------
void encode(const CycleHeader& r, uint8_t* out) {
    // The offsets follow CycleHeader's field order at 4 bytes each. aiva fills the eight words at
    // 36-67, so difq starts at 68 and sctc ends the 80-byte header.
    putI32(out + 0, r.date);
    putI32(out + 4, r.time);
    putF32(out + 8, r.count);
    putF32(out + 12, r.cycr);
    putI32(out + 16, r.fsta);
    putI32(out + 20, r.fltr);
    putI32(out + 24, r.fstr);
    putI32(out + 28, r.dist1);
    putI32(out + 32, r.dist2);
    putFloats(out + 36, r.aiva, 8);
    putI32(out + 68, r.difq[0]);
    putI32(out + 72, r.difq[1]);
    putI32(out + 76, r.sctc);
}

bool decode(std::span<const uint8_t> in, CycleHeader& r) {
    // The size is checked before any field is read, so a short input leaves r exactly as it was.
    if (in.size() < kCycleHeaderSize) return false;
    const uint8_t* p = in.data();
    r.date = getI32(p + 0);
    r.time = getI32(p + 4);
    r.count = getF32(p + 8);
    r.cycr = getF32(p + 12);
    r.fsta = getI32(p + 16);
    r.fltr = getI32(p + 20);
    r.fstr = getI32(p + 24);
    r.dist1 = getI32(p + 28);
    r.dist2 = getI32(p + 32);
    getFloats(p + 36, r.aiva, 8);
    r.difq[0] = getI32(p + 68);
    r.difq[1] = getI32(p + 72);
    r.sctc = getI32(p + 76);
    return true;
}

// ---- Value groups --------------------------------------------------------------
void encode(const MeasuredValues& r, uint8_t* out) { putFloats(out, r.v, kMeasuredValueCount); }
bool decode(std::span<const uint8_t> in, MeasuredValues& r) {
    if (in.size() < kMeasuredValuesSize) return false;
    getFloats(in.data(), r.v, kMeasuredValueCount);
    return true;
}

void encode(const SignallingBins& r, uint8_t* out) { putFloats(out, r.bins, kSignallingBinCount); }
bool decode(std::span<const uint8_t> in, SignallingBins& r) {
    if (in.size() < kSignallingBinsSize) return false;
    getFloats(in.data(), r.bins, kSignallingBinCount);
    return true;
}

void encode(const HalfWaveRms& r, uint8_t* out) { putFloats(out, r.rms, kHalfWaveCount); }
bool decode(std::span<const uint8_t> in, HalfWaveRms& r) {
    if (in.size() < kHalfWaveRmsSize) return false;
    getFloats(in.data(), r.rms, kHalfWaveCount);
    return true;
}

// ---- Composite records ---------------------------------------------------------
void encode(const InstrumentCycleRecord& r, uint8_t* out) {
    // The groups lie at 0, 80, 1196 and 1232, and the half-waves end at 1472. out must hold the
    // full kInstrumentCycleRecordSize bytes.
    encode(r.header, out);
    encode(r.values, out + kMeasuredValuesOffset);
    encode(r.signalling, out + kSignallingBinsOffset);
    encode(r.halfWaves, out + kHalfWaveRmsOffset);
}
bool decode(std::span<const uint8_t> in, InstrumentCycleRecord& r) {
    // This one check of 1472 bytes covers all four group decodes. The subspans hold at least 1392,
    // 276 and 240 bytes, against the 1116, 36 and 240 the groups need, so their results can be
    // ignored.
    if (in.size() < kInstrumentCycleRecordSize) return false;
    decode(in, r.header);
    decode(in.subspan(kMeasuredValuesOffset), r.values);
    decode(in.subspan(kSignallingBinsOffset), r.signalling);
    decode(in.subspan(kHalfWaveRmsOffset), r.halfWaves);
    return true;
}

void encode(const IntervalRecord& r, uint8_t* out) {
    encode(r.header, out);
    encode(r.values, out + kCycleHeaderSize);
}
bool decode(std::span<const uint8_t> in, IntervalRecord& r) {
    // The measured values follow straight after the 80-byte header, at 80 up to 1196.
    if (in.size() < kIntervalRecordSize) return false;
    decode(in, r.header);
    decode(in.subspan(kCycleHeaderSize), r.values);
    return true;
}

void encode(const HalfWaveRecord& r, uint8_t* out) {
    encode(r.header, out);
    encode(r.halfWaves, out + kCycleHeaderSize);
}
bool decode(std::span<const uint8_t> in, HalfWaveRecord& r) {
    if (in.size() < kHalfWaveRecordSize) return false;
    decode(in, r.header);
    decode(in.subspan(kCycleHeaderSize), r.halfWaves);
    return true;
}

void encode(const FrequencyRecord& r, uint8_t* out) {
    encode(r.header, out);
    // The single frequency float sits at byte 80, right after the header.
    putF32(out + kCycleHeaderSize, r.frequency);
}
bool decode(std::span<const uint8_t> in, FrequencyRecord& r) {
    if (in.size() < kFrequencyRecordSize) return false;
    decode(in, r.header);
    r.frequency = getF32(in.data() + kCycleHeaderSize);
    return true;
}

void encode(const SignallingRecord& r, uint8_t* out) {
    encode(r.header, out);
    // The three phase values take the words at 80, 84 and 88, ending the 92-byte record.
    putFloats(out + kCycleHeaderSize, r.phase, 3);
}
bool decode(std::span<const uint8_t> in, SignallingRecord& r) {
    if (in.size() < kSignallingRecordSize) return false;
    decode(in, r.header);
    getFloats(in.data() + kCycleHeaderSize, r.phase, 3);
    return true;
}

// ---- Waveform events -------------------------------------------------------------
void encode(const WaveformEventHeader& r, uint8_t* out) {
    putI32(out + 0, r.date);
    putI32(out + 4, r.time);
    putI32(out + 8, r.fltr);
    putI32(out + 12, r.eventNumber);
    putI32(out + 16, r.channelCount);
    putI32(out + 20, r.firstSample);
    putI32(out + 24, r.lastSample);
    putF32(out + 28, r.samplingFrequency);
}
bool decode(std::span<const uint8_t> in, WaveformEventHeader& r) {
    if (in.size() < kWaveformEventHeaderSize) return false;
    const uint8_t* p = in.data();
    r.date = getI32(p + 0);
    r.time = getI32(p + 4);
    r.fltr = getI32(p + 8);
    r.eventNumber = getI32(p + 12);
    r.channelCount = getI32(p + 16);
    r.firstSample = getI32(p + 20);
    r.lastSample = getI32(p + 24);
    r.samplingFrequency = getF32(p + 28);
    return true;
}

long long waveformSampleCount(const WaveformEventHeader& h) {
    // A channel count of zero or less, or a last sample before the first, gives -1, which decode
    // treats as unsound. For example, first -100, last 399 and 3 channels give 500 per channel and
    // 1500 samples.
    if (h.channelCount <= 0 || h.lastSample < h.firstSample) return -1;
    const long long perChannel = static_cast<long long>(h.lastSample) - h.firstSample + 1;
    return perChannel * h.channelCount;  // at most 2^32 x 2^31: fits in 64 bits
}

std::vector<uint8_t> encode(const WaveformEventFile& f) {
    // The file size comes from the vector's length, not from the range the head announces.
    std::vector<uint8_t> out(kWaveformEventHeaderSize + 4 * f.samples.size());
    encode(f.header, out.data());
    putFloats(out.data() + kWaveformEventHeaderSize, f.samples.data(), f.samples.size());
    return out;
}

bool decode(std::span<const uint8_t> in, WaveformEventFile& f) {
    WaveformEventHeader h;
    if (!decode(in, h)) return false;
    const long long n = waveformSampleCount(h);
    if (n < 0) return false;
    // in holds at least 32 bytes here because the head decoded, so the subtraction cannot wrap. A
    // trailing partial word is dropped by the division, and bytes beyond the n samples are
    // ignored.
    const size_t available = (in.size() - kWaveformEventHeaderSize) / 4;
    if (static_cast<unsigned long long>(n) > available) return false;
    // f is written only after every check has passed, so a refused file leaves it unchanged.
    f.header = h;
    f.samples.resize(static_cast<size_t>(n));
    getFloats(in.data() + kWaveformEventHeaderSize, f.samples.data(), f.samples.size());
    return true;
}

// ---- Cutting ---------------------------------------------------------------------
IntervalRecord toIntervalRecord(const InstrumentCycleRecord& c) { return IntervalRecord{c.header, c.values}; }

HalfWaveRecord toHalfWaveRecord(const InstrumentCycleRecord& c) { return HalfWaveRecord{c.header, c.halfWaves}; }

FrequencyRecord toFrequencyRecord(const InstrumentCycleRecord& c) {
    // Only value 8 (FREQ1) of the cycle's measured values is kept.
    return FrequencyRecord{c.header, c.values.v[kFreq1]};
}

SignallingRecord toSignallingRecord(const InstrumentCycleRecord& c) {
    // The three bins of phase p, bins[3p] to bins[3p+2], are combined in double precision as the
    // root of their sum of squares. For example, bins 3, 4 and 0 give 5.
    SignallingRecord r{c.header, {}};
    for (int p = 0; p < 3; ++p) {
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
            const double b = c.signalling.bins[3 * p + k];
            sum += b * b;
        }
        r.phase[p] = static_cast<float>(std::sqrt(sum));
    }
    return r;
}

// A wrapped counter is corrected by adding 65536. For example, previous 65534 and current 2 give
// -65532 + 65536 = 4, and equal counters give 0.
float countDistance(float previous, float current) {
    float d = current - previous;
    if (d < 0) d += 65536.0f;
    return d;
}

// ---- Output list -----------------------------------------------------------------
const char* const string_general =
    "UTRMS1?;UTRMS2?;UTRMS3?;UTRMS4?;ITRMS1?;ITRMS2?;ITRMS3?;ITRMS4?;FREQ1?;FREQ2?;FREQ3?;"
    "P1?;P2?;P3?;Q1?;Q2?;Q3?;S1?;S2?;S3?;PF1?;PF2?;PF3?;HUHD1?;HUHD2?;HUHD3?;HIHD1?;HIHD2?;"
    "HIHD3?;FLST1?;FLST2?;FLST3?;FLST4?;HUPH1? (1:1);HUPH2? (1:1);HUPH3? (1:1);HIPH1? (1:1);"
    "HIPH2? (1:1);HIPH3? (1:1);HUAM1? (1:40);HUAM2? (1:40);HUAM3? (1:40);HIAM1? (1:40);"
    "HIAM2? (1:40);HIAM3? (1:40);HUZA1? (0:2);HUZA2? (0:2);HUZA3? (0:2);FLRM1? (0:19);"
    "FLRM2? (0:19);FLRM3? (0:19)\n";

// The command starts with ACTN and the 20 header queries, DATE? through SCTC?, in the same order
// as CycleHeader's words. string_general follows, and its line feed ends the command.
std::string outputListCommand() {
    return std::string(
               "ACTN;DATE?;TIME?;COUNT?;CYCR?;FSTA?;FLTR?;FSTR?;DIST1?;DIST2?;AIVA1?;AIVA2?;"
               "AIVA3?;AIVA4?;AIVA5?;AIVA6?;AIVA7?;AIVA8?;DIFQ1?;DIFQ2?;SCTC?;") +
           string_general;
}

}  // namespace kd
