#include "viewer/prepare/io_preparation.h"

#include <limits>

#include "platform/ui/popup.h"
#include "shared/working_files.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/io_record.h"
#include "viewer/prepare/preparation_preamble.h"
#include "viewer/prepare/preparation_skeleton.h"

namespace viewer {
namespace {

constexpr float kCycle = 0.2f;  // one frequency record per 200-ms cycle

static_assert(kd::workingFileKind(AnalysisInputs)->recordSize == kIORecordSize);

const PreparationSpec kIOSpec{
    .workingFileSuffix = kd::workingFileSuffix(AnalysisInputs),
    .indicatorLabel = "Percent Complete",
    .cancelText = "Cancel",
    .steps = kInputSteps,
};

}  // namespace

PrepareResult PrepareIOBuffer(const PrepareInput& input, Progress& progress) {
    PrepareInput window = input;
    window.eventNo = -1;
    const float storage = input.storageInterval;
    const float resolution = input.analysisResolution;

    detail::PreparationPreamble start(window, kIOSpec, sizeof(IORecord), progress);
    PrepareResult& result = start.result;
    // The window is counted in interval records; its cycles are those the
    // first and the last interval record stand at.
    const detail::ReadPlan plan = detail::planOf(window, storage);
    if (!start.listMade()) return result;
    // Sized for the window at once (one record per output step), so that a
    // week at every cycle is not copied as it grows; where that much memory is
    // refused the list grows as it fills instead.
    if (resolution > 0.0f) {
        const double records = static_cast<double>(int64_t{input.rangeEnd} - input.rangeStart + 1) *
                               static_cast<double>(storage) / static_cast<double>(resolution);
        if (records >= 1.0) (void)lst::ListPreAllocate(result.recordList, static_cast<size_t>(records) + 1);
    }
    start.openWorkingFile(window, kIOSpec);
    // The working file writes the rows from the list itself.
    detail::ListAndFile<IORecord> appended(result, start.workingFile());
    StepCounter counter(kIOSpec.steps, kCycle, input.flickerInterval);
    const int files = plan.lastFile - plan.firstFile + 1;
    // The step rule's words of the record last read; its inputs are read only
    // for the rows it makes.
    kd::CycleHeader rec;
    // DATE and TIME of the last record of the block read before (0 before any).
    int32_t blockEndDate = 0, blockEndTime = 0;
    IORecord out;
    float accumulated = 0.0f;
    // A row is due at every step at every cycle (no sum of whole seconds and
    // cycles is below minus infinity), else once the steps make the resolution.
    const float due = resolution == kCycle ? -std::numeric_limits<float>::infinity() : resolution - 0.1f;

    for (int f = plan.firstFile; f <= plan.lastFile; ++f) {
        const int64_t first =
            f == plan.firstFile ? cycleRecordIndex(static_cast<int32_t>(plan.firstRecord), storage) : 0;
        const int64_t last = f == plan.lastFile ? cycleRecordIndex(static_cast<int32_t>(plan.lastRecord), storage) : -1;
        RecordFileReader reader(kd::numberedFile(start.base, f, kd::kFrequencyExt), kd::kFrequencyRecordSize, first,
                                last);
        // The percentage moves once per file, shown here; a cancel is seen at
        // every step.
        start.dialog.show(static_cast<int>(int64_t{100} * (f - plan.firstFile) / files));
        for (auto block = reader.nextRecords(); !block.empty(); block = reader.nextRecords()) {
            const uint8_t* const begin = block.data();
            const uint8_t* const end = begin + block.size();
            for (const uint8_t* bytes = begin; bytes != end; bytes += kd::kFrequencyRecordSize) {
                readStepWords(bytes, rec);
                const StepCount st = counter.next(rec);
                if (st.skip) continue;
                accumulated += static_cast<float>(st.elapsed);
                // A row of the record: the inputs of its cycle at the moment given.
                const auto appendRow = [&](DateTimeWords at) {
                    readInputWords(bytes, rec);
                    takeInputs(out, rec);
                    out.date = at.date;
                    out.time = at.time;
                    accumulated = 0.0f;
                    return appended.append(out);
                };
                // Most records are one step.
                if (st.n == 1) {
                    if (start.dialog.cancelled()) return detail::markStopped(result);
                    if (accumulated >= due && !appendRow({rec.date, rec.time})) return result;
                    continue;
                }
                // A gap's rows stand for their moments after the record read before it.
                const bool firstOfBlock = bytes == begin;
                const uint8_t* before = bytes - kd::kFrequencyRecordSize;
                const int32_t previousDate = firstOfBlock ? blockEndDate : kd::getI32(before + kDateAt);
                const int32_t previousTime = firstOfBlock ? blockEndTime : kd::getI32(before + kTimeAt);
                for (int k = 1; k <= st.n; ++k) {
                    if (start.dialog.cancelled()) return detail::markStopped(result);
                    if (accumulated >= due &&
                        !appendRow(AddDateTime(previousDate, previousTime,
                                               static_cast<int32_t>(static_cast<float>(k) * resolution))))
                        return result;
                    if (k != 1) accumulated += kCycle;
                }
            }
            blockEndDate = kd::getI32(end - kd::kFrequencyRecordSize + kDateAt);
            blockEndTime = kd::getI32(end - kd::kFrequencyRecordSize + kTimeAt);
        }
    }
    appended.finish();
    result.workingFileWritten = commitWorkingFile(*start.workingFile());
    return result;
}

}  // namespace viewer
