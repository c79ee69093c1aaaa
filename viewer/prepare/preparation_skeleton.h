#pragma once
// The loop every periodic preparation shares: the window is read from the part
// files in order, each record counts as the storage steps it stands for (gaps
// show in the cycle counter of records with FSTA 30), values are averaged over
// the output resolution, and every completed output step becomes one record of
// the list and of the working file. A step that ends inside a gap of more than
// two steps carries the missing-value marker in every value word.
//
// A Policy supplies the record type and the kind's arithmetic:
//   using Record = ...;                       // a periodic record struct
//   void onRead(kd::IntervalRecord&);         // once per accepted record
//   void beforeStep(kd::IntervalRecord&);     // once per input step, before the progress
//   void add(const kd::IntervalRecord&, int c);  // takes the step into the means of c steps
//   void fill(Record&, int c);                // the values of a completed step
//   void reset();                             // empties the output step
//   void emitted(const Record&);              // optional: the record as appended
// or, a policy that takes its values straight from the record's bytes (the
// record is then not decoded beyond its header):
//   void onRecord(std::span<const uint8_t>);  // once per accepted record, its file bytes
//   void beforeStep();  void add(int c);      // as above, on the record last given
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "platform/fileio/paths.h"
#include "platform/list/list.h"
#include "platform/ui/popup.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"
#include "viewer/prepare/step_counter.h"
#include "viewer/prepare/stop_messages.h"
#include "viewer/prepare/working_file.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/project/record_locator.h"
#include "viewer/time/time_arithmetic.h"

namespace viewer {

struct PreparationSpec {
    const char* workingFileSuffix;  // appended to the base name
    const char* indicatorLabel;
    const char* cancelText;  // "" for a dialog without a cancel button
    bool preAllocate = false;
    StepRules steps;
    bool elapsedOnlyForSingleStep = false;  // else the elapsed seconds always count
    bool gapTimesFromInterval = false;      // gap stamps k x input step, else k x resolution
};

inline constexpr const char* kPrepareTitle = "Loading and formating the measured data";

namespace detail {

// The preparation's dialog; the percentage is narrowed without wrapping.
class ProgressSession : public ProgressScope {
public:
    ProgressSession(Progress& p, const PreparationSpec& spec)
        : ProgressScope(p, kPrepareTitle, spec.indicatorLabel, spec.cancelText) {}

    bool cancelledAt(int64_t percent) {
        return show(static_cast<int>(std::clamp<int64_t>(percent, INT_MIN + 1, INT_MAX)));
    }
};

// The percentage 100 * done / span of a count that goes up by one: the
// division runs only where the percentage changes, not at every step.
class StepPercent {
public:
    explicit StepPercent(int64_t span) : span_(span) {}

    int64_t at(int64_t done) {
        if (done >= next_) {
            percent_ = 100 * done / span_;
            // The least count whose percentage is one more.
            next_ = ((percent_ + 1) * span_ + 99) / 100;
        }
        return percent_;
    }

private:
    int64_t span_;
    int64_t percent_ = 0;
    int64_t next_ = 0;
};

template <class Record>
void markMissing(Record& r) {
    auto* bytes = reinterpret_cast<unsigned char*>(&r);
    for (size_t off = 8; off + 4 <= sizeof(Record); off += 4) std::memcpy(bytes + off, &kMissingValueMarkerBits, 4);
}

// The part files and record limits a preparation reads.
struct ReadPlan {
    std::string_view ext = kd::kIntervalExt;
    int firstFile = 0, lastFile = -1;
    int64_t firstRecord = 0, lastRecord = -1;
};

inline ReadPlan planOf(const PrepareInput& in, float interval) {
    ReadPlan plan;
    if (in.eventNo >= 0) {
        plan.ext = kd::kRmsEventExt;
        plan.firstFile = plan.lastFile = in.eventNo;
        // ten minutes of records; the quotient in double precision gives 2999 at 0.2 s
        plan.lastRecord = static_cast<int64_t>(600.0 / static_cast<double>(interval));
        return plan;
    }
    // A window end past the counted records reads up to the last one.
    const int64_t last = std::min<int64_t>(in.rangeEnd, totalRecords(in.recordsPerFile) - 1);
    const auto a = locate(in.recordsPerFile, in.rangeStart);
    const auto b = locate(in.recordsPerFile, last);
    if (!a || !b || in.rangeStart > last) return plan;  // nothing to read
    plan.firstFile = a->part;
    plan.firstRecord = a->record;
    plan.lastFile = b->part;
    plan.lastRecord = b->record;
    return plan;
}

inline void markNoMemory(PrepareResult& result) {
    reportNoMemory();
    result.status = PrepareStatus::NoMemory;
}

// The result of a preparation the user cancelled, told to the user.
inline PrepareResult& markStopped(PrepareResult& result) {
    reportStopped();
    result.status = PrepareStatus::Cancelled;
    return result;
}

// Appends one completed record to the list and, when there is one, to the
// working file; false (the result marked) when the list is out of memory.
template <class Record>
bool appendRecord(PrepareResult& result, const Record& out, WorkingFileWriter* working) {
    if (lst::ListInsert(result.recordList, out) != lst::LIST_OK) {
        markNoMemory(result);
        return false;
    }
    if (working) encode(out, working->claim(sizeof(Record)));
    return true;
}

template <class Policy>
concept ReadsRecordBytes = requires(Policy& p, std::span<const uint8_t> bytes) {
    p.onRecord(bytes);
};

// Appends the records to the list and hands the working file the list's own
// bytes where they are the file's bytes too (a little-endian host), in runs
// of about a megabyte: a record then takes one copy, into the list. Handed
// runs are read from the list until written, so before an insert that moves
// the list (a full list grows) the file writes every run handed on so far.
// On other hosts each record is encoded into the file's buffer.
template <class Record>
class ListAndFile {
public:
    // The list takes no items but through append() from here on.
    ListAndFile(PrepareResult& result, WorkingFileWriter* file)
        : result_(result),
          file_(file),
          items_(lst::ListNumItems(result.recordList)),
          capacity_(lst::ListCapacity(result.recordList)) {}

    // false (the result marked) when the list is out of memory.
    bool append(const Record& out) {
        if (!file_ || !kSharesListBytes) return appendRecord(result_, out, file_);
        // The count and the room are kept here: the list divides by the item
        // size for them, and an append is not much more than a copy.
        const bool moves = items_ >= capacity_;
        if (moves) file_->drain();
        if (lst::ListInsert(result_.recordList, out) != lst::LIST_OK) {
            markNoMemory(result_);
            return false;
        }
        ++items_;
        if (moves) capacity_ = lst::ListCapacity(result_.recordList);
        if (items_ - handed_ >= kRunItems) handOverUpTo(items_);
        return true;
    }

    // Hands on the last run; before the working file is committed.
    void finish() {
        if (file_ && kSharesListBytes) handOverUpTo(items_);
    }

private:
    static constexpr size_t kRunItems = std::max<size_t>(1, (size_t{1} << 20) / sizeof(Record));

    void handOverUpTo(size_t items) {
        if (items <= handed_) return;
        const auto bytes = lst::ListItemBytes(result_.recordList);
        file_->share(reinterpret_cast<const uint8_t*>(bytes.data()) + handed_ * sizeof(Record),
                     (items - handed_) * sizeof(Record));
        handed_ = items;
    }

    PrepareResult& result_;
    WorkingFileWriter* file_;
    size_t items_, capacity_;  // of the list
    size_t handed_ = 0;        // items handed on to the file
    static constexpr bool kSharesListBytes = std::endian::native == std::endian::little;
};

}  // namespace detail

template <class Policy>
PrepareResult runPreparation(const PrepareInput& in, const PreparationSpec& spec, Policy& policy, Progress& progress) {
    using Record = typename Policy::Record;
    const bool window = in.eventNo < 0;
    // An r.m.s. event file holds every cycle.
    const float interval = window ? in.storageInterval : 0.2f;
    const float resolution = in.analysisResolution;

    PrepareResult result;
    result.recordList = lst::ListCreate(sizeof(Record));
    const std::string base = fileio::headerBaseName(in.projectPath);
    const detail::ReadPlan plan = detail::planOf(in, interval);
    detail::ProgressSession dialog(progress, spec);

    if (!result.recordList) {
        detail::markNoMemory(result);
        return result;
    }
    if (spec.preAllocate) {
        const long ratio = std::max(1L, std::lround(resolution / interval));
        // The window's ends are both records: one more than the quotient, or
        // the window's last output record would double the list.
        const int64_t records = std::max<int64_t>(0, (int64_t{in.rangeEnd} - in.rangeStart) / ratio + 1);
        if (lst::ListPreAllocate(result.recordList, static_cast<size_t>(records)) != lst::LIST_OK) {
            detail::markNoMemory(result);
            return result;
        }
    }

    std::optional<WorkingFileWriter> working;
    if (window) working.emplace(base + spec.workingFileSuffix);
    detail::ListAndFile<Record> appended(result, working ? &*working : nullptr);

    StepCounter counter(spec.steps, interval, in.flickerInterval);
    PartRunReader reader(base, std::string(plan.ext), kd::kIntervalRecordSize, plan.firstFile, plan.firstRecord,
                         plan.lastFile, plan.lastRecord);
    detail::StepPercent percent(std::max<int64_t>(1, int64_t{in.rangeEnd} - in.rangeStart));
    const float gapStep = spec.gapTimesFromInterval ? interval : resolution;

    kd::IntervalRecord rec;
    // Every policy fills the same words of each record, so one record serves
    // them all; only a gap's marker words are cleared again after it.
    Record out{};
    int c = 0;
    float accumulated = 0.0f;
    int64_t processed = 0;
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        const int32_t previousDate = rec.header.date, previousTime = rec.header.time;
        if constexpr (detail::ReadsRecordBytes<Policy>)
            kd::decode(bytes, rec.header);
        else
            kd::decode(bytes, rec);
        const StepCount st = counter.next(rec.header);
        if (st.skip) continue;
        if constexpr (detail::ReadsRecordBytes<Policy>)
            policy.onRecord(bytes);
        else
            policy.onRead(rec);
        const int n = st.n;
        if (!spec.elapsedOnlyForSingleStep || n <= 1) accumulated += static_cast<float>(st.elapsed);
        for (int k = 1; k <= n; ++k) {
            if constexpr (detail::ReadsRecordBytes<Policy>)
                policy.beforeStep();
            else
                policy.beforeStep(rec);
            if (dialog.cancelledAt(percent.at(processed))) return detail::markStopped(result);
            ++processed;
            if constexpr (detail::ReadsRecordBytes<Policy>)
                policy.add(c);
            else
                policy.add(rec, c);
            ++c;
            if (accumulated >= resolution - 0.5f * interval || interval == resolution) {
                policy.fill(out, c);
                // A gap's rows stand for their moments after the record before it.
                const DateTimeWords at = n == 1 ? DateTimeWords{rec.header.date, rec.header.time}
                                                : AddDateTime(previousDate, previousTime,
                                                              static_cast<int32_t>(static_cast<float>(k) * gapStep));
                out.date = at.date;
                out.time = at.time;
                if (n > 2) detail::markMissing(out);
                if constexpr (requires { policy.emitted(out); }) policy.emitted(out);
                if (!appended.append(out)) return result;
                if (n > 2) out = Record{};
                policy.reset();
                c = 0;
                accumulated = 0.0f;
            }
            if (k != 1) accumulated += interval;
        }
    }
    appended.finish();
    if (working) result.workingFileWritten = commitWorkingFile(*working);
    return result;
}

}  // namespace viewer
