#include "viewer/dips/dip_detection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/popup.h"
#include "shared/byte_order.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/dips/dip_event_writer.h"
#include "viewer/dips/dip_swell_file.h"
#include "viewer/prepare/reference_voltage.h"
#include "viewer/prepare/stop_messages.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/project/record_locator.h"
#include "viewer/writes/write_failures.h"

namespace viewer {
namespace {

constexpr int kPerRecord = 20;           // half-waves of each phase in one record
constexpr int kValues = 3 * kPerRecord;  // 20 of phase 1, 20 of phase 2, 20 of phase 3
constexpr int kRing = 5;                 // previous records that hold the 100-triplet history

Triplet tripletOf(const float* v, int j) { return Triplet{{v[j], v[kPerRecord + j], v[2 * kPerRecord + j]}}; }

void loadValues(const uint8_t* in, float* v) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(v, in, sizeof(float) * kValues);
    } else {
        for (int i = 0; i < kValues; ++i) v[i] = kd::getF32(in + 4 * i);
    }
}

// The event tests over the half-waves in order, with the history that an
// event's file begins with.
class Detector {
public:
    Detector(const std::string& base, const DipScanInput& in)
        : base_(base),
          dipLevel_(in.dipLevel),
          swellLevel_(2.0f * in.referenceVoltage - in.dipLevel),
          dipHold_(1.01 * static_cast<double>(dipLevel_)),
          swellHold_(0.99 * static_cast<double>(swellLevel_)) {
        head_.referenceVoltage = in.referenceVoltage;
        head_.dipThreshold = in.dipThreshold;
    }

    void record(int32_t date, int32_t time, const float* v) {
        if (quiet(time, v)) return;
        test(date, time, v);
    }

    // The values as stored (little-endian floats): most records are within
    // both levels with no event open, and are taken from the stored bytes
    // without a copy of their own.
    void recordStored(int32_t date, int32_t time, const uint8_t* stored) {
        if (quiet(time, stored)) return;
        float v[kValues];
        loadValues(stored, v);
        test(date, time, v);
    }

    // The end of the window: an event still open is not kept.
    void end(DipScanResult& r) {
        if (dip_.isOpen()) {
            dip_.abandon();
            r.lastDipOpen = true;
        }
        swell_.abandon();
        r.dips = dips_;
        r.swells = swells_;
        r.writeFailures = failures_;
    }

    void abandonOpen(DipScanResult& r) {
        dip_.abandon();
        swell_.abandon();
        r.dips = dips_;
        r.swells = swells_;
        r.writeFailures = failures_;
    }

private:
    // Counts the record's half-waves; true, with the record remembered, when
    // no event is open and every value lies within both levels.
    bool quiet(int32_t time, const void* v) {
        halfWaveBase_ = first_ || time != previousTime_ ? 0 : halfWaveBase_ + kPerRecord;
        first_ = false;
        previousTime_ = time;
        if (dip_.isOpen() || swell_.isOpen() || anyOutside(v)) return false;
        remember(v);
        return true;
    }

    void test(int32_t date, int32_t time, const float* v) {
        head_.date = date;
        head_.time = time;
        for (int j = 0; j < kPerRecord; ++j) {
            const Triplet t = tripletOf(v, j);
            swellTest(t, v, j);
            dipTest(t, v, j);
        }
        remember(v);
    }

    // Lowest and highest value, four lanes at a time (a value that is not a
    // number is passed over, as by the event tests themselves).
    bool anyOutside(const void* v) const {
        using Lanes = float __attribute__((vector_size(16)));
        static_assert(kValues % 4 == 0);
        Lanes lo = {INFINITY, INFINITY, INFINITY, INFINITY};
        Lanes hi = -lo;
        for (int i = 0; i < kValues; i += 4) {
            Lanes x;
            std::memcpy(&x, static_cast<const uint8_t*>(v) + sizeof(float) * i, sizeof x);
            lo = x < lo ? x : lo;
            hi = x > hi ? x : hi;
        }
        const float low = std::min(std::min(lo[0], lo[1]), std::min(lo[2], lo[3]));
        const float high = std::max(std::max(hi[0], hi[1]), std::max(hi[2], hi[3]));
        return high > swellLevel_ || low < dipLevel_;
    }

    void remember(const void* v) {
        std::memcpy(ring_[ringNext_], v, sizeof ring_[0]);
        ringNext_ = (ringNext_ + 1) % kRing;
        ringCount_ = std::min(ringCount_ + 1, kRing);
    }

    // The 100 triplets up to and including position j of the current record;
    // early in the scan the oldest one seen fills the front.
    void history(const float* v, int j, Triplet (&out)[kDipHistoryTriplets]) const {
        int k = static_cast<int>(kDipHistoryTriplets);
        for (int i = j; i >= 0 && k > 0; --i) out[--k] = tripletOf(v, i);
        for (int r = 1; r <= ringCount_ && k > 0; ++r) {
            const float* rec = ring_[(ringNext_ - r + kRing) % kRing];
            for (int i = kPerRecord - 1; i >= 0 && k > 0; --i) out[--k] = tripletOf(rec, i);
        }
        const Triplet oldest = out[k];
        while (k > 0) out[--k] = oldest;
    }

    void start(DipEventWriter& w, const std::string& path, const float* v, int j) {
        Triplet h[kDipHistoryTriplets];
        history(v, j, h);
        head_.halfWaveNumber = halfWaveBase_ + j;
        w.open(path, head_, h);
    }

    void close(DipEventWriter& w, float duration, float minimum, int& kept) {
        const bool keep = duration >= minimum;
        if (w.finish(duration, keep)) {
            ++kept;
        } else if (keep && ++failures_ == 1) {
            // Once is enough: on a full disk every later event fails the same way.
            reportWriteFailure(w.failure());
        }
    }

    void swellTest(const Triplet& t, const float* v, int j) {
        if (!swell_.isOpen()) {
            if (t.u[0] > swellLevel_ || t.u[1] > swellLevel_ || t.u[2] > swellLevel_) {
                start(swell_, SwellFileName(base_, swells_), v, j);
                swellDuration_ = 10.0f;
            }
            return;
        }
        swell_.append(t);
        if (t.u[0] > swellHold_ || t.u[1] > swellHold_ || t.u[2] > swellHold_) {
            swellDuration_ += 10.0f;
            return;
        }
        close(swell_, swellDuration_, 20.0f, swells_);
    }

    void dipTest(const Triplet& t, const float* v, int j) {
        if (!dip_.isOpen()) {
            if (t.u[0] < dipLevel_ || t.u[1] < dipLevel_ || t.u[2] < dipLevel_) {
                start(dip_, DipFileName(base_, dips_), v, j);
                dipDuration_ = 10.0f;
            }
            return;
        }
        dip_.append(t);
        if (t.u[0] < dipHold_ || t.u[1] < dipHold_ || t.u[2] < dipHold_) {
            dipDuration_ += 10.0f;
            return;
        }
        close(dip_, dipDuration_, 30.0f, dips_);
    }

    std::string base_;
    float dipLevel_, swellLevel_;
    double dipHold_, swellHold_;
    DipSwellHead head_;
    DipEventWriter dip_, swell_;
    float dipDuration_ = 0, swellDuration_ = 0;
    int dips_ = 0, swells_ = 0, failures_ = 0;
    bool first_ = true;
    int32_t previousTime_ = 0;
    int halfWaveBase_ = 0;
    float ring_[kRing][kValues] = {};
    int ringNext_ = 0, ringCount_ = 0;
};

// Each value paired with the one before it (the previous record's last value
// for position 0; the scan's first value with itself).
class FullPeriod {
public:
    void convert(float* v) {
        for (int p = 0; p < 3; ++p) {
            float* h = v + p * kPerRecord;
            float stored[kPerRecord + 1];  // the value before position 0, then the record's
            stored[0] = first_ ? h[0] : previous_[p];
            std::memcpy(stored + 1, h, sizeof(float) * kPerRecord);
            for (int j = 0; j < kPerRecord; ++j) {
                const float a = stored[j + 1], b = stored[j];
                // the float root equals the double root rounded to float
                h[j] = std::sqrt((a * a + b * b) / 2.0f);
            }
            previous_[p] = stored[kPerRecord];
        }
        first_ = false;
    }

private:
    bool first_ = true;
    float previous_[3] = {};
};

struct Span {
    int startPart = 0, endPart = -1;
    int64_t startIndex = 0, endIndex = -1;  // half-wave records in the start and end parts
};

std::optional<Span> windowOf(const DipScanInput& in) {
    if (in.window.recordsPerFile.empty() || in.window.recordsPerFile[0] == 0)
        return Span{0, 0, 0, static_cast<int64_t>(5.0 * static_cast<double>(in.window.storageInterval))};
    const int64_t last = std::min<int64_t>(in.window.rangeEnd, totalRecords(in.window.recordsPerFile) - 1);
    const auto a = locate(in.window.recordsPerFile, in.window.rangeStart);
    const auto b = locate(in.window.recordsPerFile, last);
    if (!a || !b || in.window.rangeStart > last) return std::nullopt;
    return Span{a->part, b->part, cycleRecordIndex(a->record, in.window.storageInterval),
                cycleRecordIndex(b->record, in.window.storageInterval)};
}

// Records the window expects of part p from index first on.
int64_t expectedRecords(const DipScanInput& in, const Span& s, int p, int64_t first) {
    if (p == s.endPart) return s.endIndex - first + 1;
    const int32_t count =
        static_cast<size_t>(p) < in.window.recordsPerFile.size() ? in.window.recordsPerFile[static_cast<size_t>(p)] : 0;
    return cycleRecordIndex(count, in.window.storageInterval) - first;
}

void deleteNumbered(const std::string& base, bool isDip) {
    for (int i = 0; fileio::FileExists(DipSwellFileName(base, i, isDip)); ++i)
        fileio::DeleteFile(DipSwellFileName(base, i, isDip));
}

}  // namespace

DipScanResult CalculateDips(const DipScanInput& in, Progress& progress) {
    DipScanResult result;
    if (!validReferenceVoltage(in.referenceVoltage)) {
        ui::MessagePopup(kBadReferenceTitle, kBadReferenceText);
        result.status = DipScanStatus::InvalidReference;
        return result;
    }
    const std::string base = fileio::headerBaseName(in.window.projectPath);
    if (fileio::FileExists(DipFileName(base, 0)) || fileio::FileExists(SwellFileName(base, 0))) {
        const int answer =
            ui::GenericMessagePopup(kDipQuestionTitle, kDipQuestionText, kDipNewCalculation, kDipKeepExisting);
        // Esc cancels: the results found are neither analysed nor deleted.
        if (answer == 0 || answer == 2) {
            result.status = answer == 0 ? DipScanStatus::Declined : DipScanStatus::KeptExisting;
            return result;
        }
    }
    deleteNumbered(base, true);
    deleteNumbered(base, false);

    ProgressScope dialog(progress, "Loading and formating the measured data", "Percent Complete", "Cancel");
    const std::optional<Span> span = windowOf(in);
    if (!span || !fileio::FileExists(kd::numberedFile(base, span->startPart, kd::kHalfWaveExt))) {
        result.status = DipScanStatus::NoHalfWaves;
        return result;
    }
    Detector detector(base, in);
    FullPeriod fullPeriod;
    float v[kValues];
    const bool asStored = in.fullPeriod != 1 && std::endian::native == std::endian::little;
    const int parts = span->endPart - span->startPart + 1;
    for (int p = span->startPart; p <= span->endPart; ++p) {
        if (dialog.update((p - span->startPart) * 100 / parts)) {
            reportStopped();
            detector.abandonOpen(result);
            result.status = DipScanStatus::Cancelled;
            return result;
        }
        const int64_t first = p == span->startPart ? span->startIndex : 0;
        RecordFileReader reader(kd::numberedFile(base, p, kd::kHalfWaveExt), kd::kHalfWaveRecordSize, first,
                                p == span->endPart ? span->endIndex : -1);
        int64_t read = 0;
        for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
            const uint8_t* values = bytes.data() + kd::kCycleHeaderSize;
            const int32_t date = kd::getI32(bytes.data()), time = kd::getI32(bytes.data() + 4);
            if (asStored) {
                detector.recordStored(date, time, values);
                ++read;
                continue;
            }
            loadValues(values, v);
            if (in.fullPeriod == 1) fullPeriod.convert(v);
            detector.record(date, time, v);
            ++read;
        }
        result.recordsScanned += read;
        if (read < expectedRecords(in, *span, p, first)) result.shortParts.push_back(p);
    }
    detector.end(result);
    if (result.lastDipOpen) ui::MessagePopup("Warning", "The last dip was not over and was not analysed");
    return result;
}

}  // namespace viewer
