/*
 * Builds hand-made project part files record by record for the viewer's tests. intervalRecord
 * stamps a single record. steadyRecords chains such records into a regular run with a rising
 * counter and a falling flicker countdown. writeIntervalPart encodes a run into an interval part
 * file, and writeCycleParts writes the matching half-wave and frequency part files for the same
 * records.
 */
#include "tests/support/project_fixture.h"

#include "shared/datetime_words.h"
#include "shared/project_files.h"

namespace viewertest {

kd::IntervalRecord intervalRecord(int secondOfDay, float count, int32_t fsta, int32_t fstr) {
    kd::IntervalRecord r;
    // Folds any int into 0..86399, negatives included: -1 gives 86399 (23:59:59) and 90000 gives
    // 3600 (01:00:00).
    const int s = ((secondOfDay % 86400) + 86400) % 86400;
    r.header.date = kd::makeDateWord(2024, 3, 5);
    r.header.time = kd::makeTimeWord(s / 3600, s / 60 % 60, s % 60);
    r.header.count = count;
    r.header.cycr = 0.2f;
    r.header.fsta = fsta;
    r.header.fstr = fstr;
    return r;
}

std::vector<kd::IntervalRecord> steadyRecords(int n, float si, int fi, int secondOfDay, float base) {
    std::vector<kd::IntervalRecord> out;
    for (int r = 0; r < n; ++r) {
        // The offset is truncated to whole seconds: with si 0.5, record 3 falls at 1.5 s and is
        // stamped 1 s after the start.
        const int t = secondOfDay + static_cast<int>(static_cast<float>(r) * si);
        // The step is 5 x si cut to an int, wrapping at 65536: with si 1 the step is 5, so record
        // 13108 gets 65540 % 65536 = 4.
        const float count = static_cast<float>((static_cast<int>(5 * si) * r) % 65536);
        // FSTR counts down to 0 at the end of each flicker interval: with fi 600, t 36000 gives
        // 599 and t 36001 gives 598.
        auto rec = intervalRecord(t, count, 2, fi - 1 - (t % fi));
        for (float& v : rec.values.v) v = base + static_cast<float>(r);
        out.push_back(rec);
    }
    return out;
}

void writeIntervalPart(const std::string& base, int k, const std::vector<kd::IntervalRecord>& records,
                       size_t trailingBytes) {
    // Any trailing bytes are filled with 0x55, which leaves a torn last record after the whole
    // ones.
    writeBytes(kd::numberedFile(base, k, kd::kIntervalExt), bytesOf(records, trailingBytes, 0x55));
}

void writeCycleParts(const std::string& base, int k, const std::vector<kd::IntervalRecord>& records, float si) {
    std::vector<uint8_t> halfWaves, frequencies;
    // Truncated like the counter step: si 1 gives 5 cycle records per interval record, each
    // carrying that interval's header and a frequency of 50.
    const int perInterval = static_cast<int>(5 * si);
    for (const auto& r : records) {
        for (int c = 0; c < perInterval; ++c) {
            kd::HalfWaveRecord h;
            h.header = r.header;
            kd::FrequencyRecord f;
            f.header = r.header;
            f.frequency = 50.0f;
            const auto hb = kd::toBytes(h);
            const auto fb = kd::toBytes(f);
            halfWaves.insert(halfWaves.end(), hb.begin(), hb.end());
            frequencies.insert(frequencies.end(), fb.begin(), fb.end());
        }
    }
    writeBytes(kd::numberedFile(base, k, kd::kHalfWaveExt), halfWaves);
    writeBytes(kd::numberedFile(base, k, kd::kFrequencyExt), frequencies);
}

}  // namespace viewertest
