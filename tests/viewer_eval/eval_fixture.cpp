/*
 * Builds synthetic recordings for the evaluation tests. Seconds counted from a fixed start day
 * become date and time words, healthy per-phase values fill each interval record, and each header
 * carries a time, a cycle count and a flicker countdown. writeRecording writes one interval file
 * and one frequency file per part, and writeHalfWaves packs half-wave values 20 to a record per
 * phase.
 */
#include "tests/viewer_eval/eval_fixture.h"

#include <cmath>
#include <numbers>

#include "shared/datetime_words.h"
#include "shared/project_files.h"

namespace evaltest {

// Each full 86400 s adds one to the day of the month.
int32_t dateOf(int64_t second) { return kd::makeDateWord(2024, 3, 5 + static_cast<int>(second / 86400)); }

int32_t timeOf(int64_t second) {
    const int s = static_cast<int>(second % 86400);
    // For example, 36600 s gives 10:10:00.
    return kd::makeTimeWord(s / 3600, s / 60 % 60, s % 60);
}

void healthyValues(kd::IntervalRecord& r) {
    const float third = static_cast<float>(2 * std::numbers::pi / 3);
    // Phase angles of 0 and plus and minus 120 degrees, in radians.
    const float angles[3] = {0.0f, third, -third};
    for (int p = 0; p < 3; ++p) {
        float* v = r.values.v;
        v[kd::kVoltageRms + p] = 230.0f;
        v[kd::kVoltageAngle + p] = angles[p];
        v[kd::kVoltageThd + p] = 3.0f;
        v[kd::kFlicker + p] = 0.5f;
        v[kd::harmonicIndex(kd::kVoltageHarmonics, p + 1, 1)] = 230.0f;
        // Order 1 is the fundamental; orders 2 to 40 are a tenth of a percent of it.
        for (int h = 2; h <= 40; ++h) v[kd::harmonicIndex(kd::kVoltageHarmonics, p + 1, h)] = 0.23f;
    }
    r.values.v[kd::kLineFrequency] = 50.0f;
}

namespace {

kd::CycleHeader headerAt(int64_t second, int64_t count, int32_t flickerInterval) {
    kd::CycleHeader h;
    h.date = dateOf(second);
    h.time = timeOf(second);
    h.count = static_cast<float>(count % 65536);
    h.cycr = 0.2f;
    h.fsta = 2;
    // Seconds left in the flicker interval, counting down: with an interval of 600, second 0 gives
    // 599 and second 599 gives 0.
    h.fstr = flickerInterval - 1 - static_cast<int32_t>(second % flickerInterval);
    return h;
}

template <class R>
void append(std::vector<uint8_t>& bytes, const R& r) {
    const auto b = kd::toBytes(r);
    bytes.insert(bytes.end(), b.begin(), b.end());
}

}  // namespace

std::vector<int32_t> writeRecording(const std::string& base, const Recording& rec, const std::vector<int32_t>& parts) {
    // Frequency headers advance one second per five cycles, so a 600 s interval gives 3000 cycles
    // per record.
    const auto cyclesPerRecord = static_cast<int64_t>(5 * rec.storageInterval);
    // r keeps counting across parts, so times and counts continue from one file to the next.
    int64_t r = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        std::vector<uint8_t> intervals, frequencies;
        const int64_t firstCycle = r * cyclesPerRecord;
        for (int32_t i = 0; i < parts[k]; ++i, ++r) {
            kd::IntervalRecord ir;
            const auto second = static_cast<int64_t>(static_cast<double>(r) * rec.storageInterval);
            // The header count is the cycle total at the end of the record.
            ir.header = headerAt(second, (r + 1) * cyclesPerRecord, rec.flickerInterval);
            healthyValues(ir);
            if (rec.values) rec.values(r, ir);
            append(intervals, ir);
        }
        for (int64_t c = firstCycle; c < r * cyclesPerRecord; ++c) {
            kd::FrequencyRecord f;
            f.header = headerAt(c / 5, c, rec.flickerInterval);
            f.frequency = rec.frequency ? rec.frequency(c) : 50.0f;
            append(frequencies, f);
        }
        writeBytes(kd::numberedFile(base, static_cast<int>(k), kd::kIntervalExt), intervals);
        writeBytes(kd::numberedFile(base, static_cast<int>(k), kd::kFrequencyExt), frequencies);
    }
    return parts;
}

void writeHalfWaves(const std::string& base, int k, const std::vector<viewer::Triplet>& halfWaves,
                    int64_t firstRecord) {
    std::vector<uint8_t> bytes;
    for (size_t at = 0; at < halfWaves.size(); at += 20) {
        const int64_t record = firstRecord + static_cast<int64_t>(at / 20);
        kd::HalfWaveRecord h;
        h.header = headerAt(36000 + record / 5, record, 600);
        for (size_t j = 0; j < 20; ++j) {
            // A short last group is padded with the final triplet; an empty list writes an empty
            // file.
            const viewer::Triplet t = at + j < halfWaves.size() ? halfWaves[at + j] : halfWaves.back();
            for (int p = 0; p < 3; ++p) h.halfWaves.rms[20 * p + j] = t.u[p];
        }
        append(bytes, h);
    }
    writeBytes(kd::numberedFile(base, k, kd::kHalfWaveExt), bytes);
}

}  // namespace evaltest
