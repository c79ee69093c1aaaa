/*
 * Builds the custom analysis's records by reading interval records across numbered part files and
 * folding all measured values into blocks spanning the analysis resolution. planOf turns the
 * window or event number into a file and record range. The read loop feeds each decoded record to
 * a CustomBlock and emits one CustomRecord whenever the summed cycle times reach the resolution.
 * Any early return, on cancel or failed append, skips the working file commit.
 */
#include "viewer/prepare/custom_preparation.h"

#include <cmath>

#include "shared/working_files.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/custom_record.h"
#include "viewer/prepare/preparation_preamble.h"
#include "viewer/prepare/preparation_skeleton.h"

namespace viewer {
namespace {

// The working file's record size for this analysis must equal CustomRecord's size, checked at
// compile time.
static_assert(kd::workingFileKind(AnalysisCustom)->recordSize == kCustomRecordSize);

const PreparationSpec kCustomSpec{
    .workingFileSuffix = kd::workingFileSuffix(AnalysisCustom),
    .indicatorLabel = "Percent Complete",
    .cancelText = "Cancel",
    .preAllocate = false,
    .steps = {},
};

// The window addressed with a fixed count of records per part file: global
// record j is record j % count of part j / count.
struct CustomPlan {
    std::string_view ext = kd::kIntervalExt;
    int firstFile = 0, lastFile = -1;
    int64_t firstRecord = 0, lastRecord = -1, perFile = 1;
};

CustomPlan planOf(const PrepareInput& in, float storage) {
    CustomPlan plan;
    // Each part file holds 600 seconds of records: a 10 s storage interval gives 60 per file, and
    // above 600 s the quotient truncates to 0, which max lifts to 1.
    plan.perFile = std::max<int64_t>(1, static_cast<int64_t>(600.0f / storage));
    // An event reads one whole file of the r.m.s. event extension, records 0 to perFile - 1,
    // whatever the range says.
    if (in.eventNo >= 0) {
        plan.ext = kd::kRmsEventExt;
        plan.firstFile = plan.lastFile = in.eventNo;
        plan.lastRecord = plan.perFile - 1;
        return plan;
    }
    // A negative or reversed range keeps lastFile at -1, below firstFile 0, so the read loop opens
    // no file.
    if (in.rangeStart < 0 || in.rangeEnd < in.rangeStart) return plan;
    // Example: range 130 to 250 with perFile 60 reads from file 2, record 10, to file 4, record
    // 10.
    plan.firstFile = static_cast<int>(in.rangeStart / plan.perFile);
    plan.firstRecord = in.rangeStart % plan.perFile;
    plan.lastFile = static_cast<int>(in.rangeEnd / plan.perFile);
    plan.lastRecord = in.rangeEnd % plan.perFile;
    return plan;
}

// Each value is combined over a block as the writer combines the cycles of a
// storage interval: quadratic mean, last value (flicker) or linear mean (angles).
class CustomBlock {
public:
    CustomBlock() {
        for (int v = 0; v < static_cast<int>(kd::kMeasuredValueCount); ++v) kinds_[v] = kd::aggregationOf(v);
    }

    void add(const kd::IntervalRecord& rec) {
        for (size_t v = 0; v < kd::kMeasuredValueCount; ++v) {
            const double x = rec.values.v[v];
            switch (kinds_[v]) {
            case kd::Aggregation::Quadratic:
                sums_[v] += x * x;
                break;
            case kd::Aggregation::Last:
                // Only the newest value is kept, so fill writes it unchanged whatever the count.
                sums_[v] = x;
                break;
            case kd::Aggregation::Linear:
                sums_[v] += x;
                break;
            }
        }
        ++count_;
    }

    void fill(CustomRecord& out) const {
        // In the read loop fill always follows at least one add, so n is never 0 here.
        const double n = count_;
        for (size_t v = 0; v < kd::kMeasuredValueCount; ++v) {
            switch (kinds_[v]) {
            case kd::Aggregation::Quadratic:
                // Quadratic mean example: values 3 and 4 give sqrt((9 + 16) / 2), about 3.54.
                out.values[v] = static_cast<float>(std::sqrt(sums_[v] / n));
                break;
            case kd::Aggregation::Last:
                out.values[v] = static_cast<float>(sums_[v]);
                break;
            case kd::Aggregation::Linear:
                out.values[v] = static_cast<float>(sums_[v] / n);
                break;
            }
        }
    }

    void reset() {
        for (double& s : sums_) s = 0.0;
        count_ = 0;
    }

private:
    kd::Aggregation kinds_[kd::kMeasuredValueCount];
    double sums_[kd::kMeasuredValueCount] = {};
    int count_ = 0;
};

}  // namespace

PrepareResult PrepareCustomBuffer(const PrepareInput& input, Progress& progress) {
    const float storage = input.storageInterval;
    // Input intervals per output block: resolution 60 s at storage 10 s gives 6.
    const long blockSteps = std::lround(input.analysisResolution / storage);

    detail::PreparationPreamble start(input, kCustomSpec, sizeof(CustomRecord), progress);
    PrepareResult& result = start.result;
    const CustomPlan plan = planOf(input, storage);
    if (!start.listMade()) return result;
    start.openWorkingFile(input, kCustomSpec);
    // At least 1, so a single-record range does not divide the percentage by zero.
    const int64_t span = std::max<int64_t>(1, int64_t{input.rangeEnd} - input.rangeStart);
    CustomBlock block;
    kd::IntervalRecord rec;
    double cycleSeconds = 0.0;
    int64_t processed = 0;
    for (int f = plan.firstFile; f <= plan.lastFile; ++f) {
        RecordFileReader reader(kd::numberedFile(start.base, f, plan.ext), kd::kIntervalRecordSize,
                                f == plan.firstFile ? plan.firstRecord : 0,
                                f == plan.lastFile ? plan.lastRecord : plan.perFile - 1);
        for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
            if (start.dialog.cancelledAt(100 * processed / span)) return detail::markStopped(result);
            ++processed;
            kd::decode(bytes, rec);
            block.add(rec);
            cycleSeconds += rec.header.cycr;
            // A block closes once the summed cycr values, counted in storage intervals, round to
            // blockSteps or more. Example: storage 10, blockSteps 6, cycleSeconds 55 gives
            // lround(5.5) = 6, so the block is written.
            if (std::lround(cycleSeconds / storage) < blockSteps) continue;
            CustomRecord out;
            block.fill(out);
            // The output takes the date and time of the block's last record.
            out.date = rec.header.date;
            out.time = rec.header.time;
            // When appendRecord returns false the result is returned as it stands and the working
            // file is not committed.
            if (!detail::appendRecord(result, out, start.workingFile())) return result;
            block.reset();
            cycleSeconds = 0.0;
        }
    }
    // The commit is tried only when the preamble opened a working file.
    if (WorkingFileWriter* working = start.workingFile()) result.workingFileWritten = commitWorkingFile(*working);
    return result;
}

}  // namespace viewer
