/*
 * Reads one signalling event file record by record and puts one SignalRecord per cycle into the
 * result's list. For each record the StepCounter decides whether it repeats the previous cycle,
 * which is skipped, or stands for n cycles, which become n records. Running out of memory stops
 * the pass with NoMemory and returns the list built so far.
 */
#include "viewer/prepare/signal_preparation.h"

#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "shared/working_files.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/prepare/signal_record.h"
#include "viewer/prepare/step_counter.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/time/time_arithmetic.h"

namespace viewer {

namespace {

// The reload takes what a signalling working file would hold.
static_assert(kd::workingFileKind(AnalysisSignalling)->recordSize == kSignalRecordSize);

// Signalling records come every cycle: the COUNT step without scaling, a
// repeat skipped and a gap counted whatever the FSTA.
constexpr StepRules kSignalSteps{.repeatsSkippedWhateverStatus = true, .gapsWhateverStatus = true};

}  // namespace

PrepareResult PrepareSignalBuffer(const PrepareInput& input, Progress&) {
    PrepareResult result;
    const std::string path =
        kd::numberedFile(fileio::headerBaseName(input.projectPath), input.rangeStart, kd::kSignallingEventExt);
    result.recordList = lst::ListCreate(sizeof(SignalRecord));
    if (!result.recordList) {
        result.status = PrepareStatus::NoMemory;
        return result;
    }
    RecordFileReader reader(path, kd::kSignallingRecordSize, 0, -1);
    kd::SignallingRecord rec;
    // With an interval of 0.2 the counter takes the COUNT step unscaled, so one step is one cycle.
    StepCounter counter(kSignalSteps, 0.2f, input.flickerInterval);
    // An empty read ends the loop, so a file that cannot be opened or is cut short keeps the
    // records read before it.
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        kd::decode(bytes, rec);
        const StepCount st = counter.next(rec.header);
        if (st.skip) continue;  // the same cycle again
        const int n = st.n;
        for (int k = 1; k <= n; ++k) {
            SignalRecord out;
            // A record of one step keeps its own clock. A gap of n steps adds 0.2 * k seconds,
            // truncated to whole seconds: for k = 1 to 4 that adds 0, and k = 5 adds 1.
            const DateTimeWords at = n == 1 ? DateTimeWords{rec.header.date, rec.header.time}
                                            : AddDateTime(rec.header.date, rec.header.time,
                                                          static_cast<int32_t>(0.2f * static_cast<float>(k)));
            out.date = at.date;
            out.time = at.time;
            // Only records that stand for more than two steps get the missing marker; one or two
            // steps repeat the record's phase voltages.
            for (int p = 0; p < 3; ++p) out.Usign[p] = n > 2 ? MissingValueMarker() : rec.phase[p];
            if (lst::ListInsert(result.recordList, out) != lst::LIST_OK) {
                result.status = PrepareStatus::NoMemory;
                return result;
            }
        }
    }
    return result;
}

}  // namespace viewer
