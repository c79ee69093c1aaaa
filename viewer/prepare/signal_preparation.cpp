#include "viewer/prepare/signal_preparation.h"

#include <cmath>

#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/prepare/gap_bound.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/prepare/signal_record.h"
#include "viewer/prepare/step_counter.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/time/time_arithmetic.h"

namespace viewer {

namespace {

// Cycles a record stands for after the one before: 0 for the same cycle
// again, 1 for a counter word no analyzer writes (it would stand for an
// endless gap).
long stepsAfter(float previousCount, float count) {
    const float steps = kd::countDistance(previousCount, count);
    if (steps == 0.0f) return 0;
    if (!(steps > 0.0f && steps <= 65536.0f)) return 1;
    return std::lround(steps);
}

// Whether the file's counters stand for more cycles than its clock words span
// (a few kilobytes of records jumping by thousands would fill millions of rows).
bool countsBeyondFileTime(const std::string& path) {
    RecordFileReader reader(path, kd::kSignallingRecordSize, 0, -1);
    kd::SignallingRecord rec;
    int64_t records = 0, steps = 0, first = 0, last = 0;
    float previousCount = 0.0f;
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        kd::decode(bytes, rec);
        const long n = records == 0 ? 1 : stepsAfter(previousCount, rec.header.count);
        if (n == 0) continue;
        last = clockSeconds(rec.header.date, rec.header.time);
        if (records++ == 0) first = last;
        steps += n;
        previousCount = rec.header.count;
    }
    return stepsBeyondSpan(records, steps, 0.2, 0.2, last - first);
}

}  // namespace

PrepareResult PrepareSignalBuffer(const PrepareInput& input, Progress&) {
    PrepareResult result;
    const std::string path =
        kd::numberedFile(fileio::headerBaseName(input.projectPath), input.rangeStart, kd::kSignallingEventExt);
    if (countsBeyondFileTime(path)) {
        result.status = PrepareStatus::Damaged;
        return result;
    }
    result.recordList = lst::ListCreate(sizeof(SignalRecord));
    if (!result.recordList) {
        result.status = PrepareStatus::NoMemory;
        return result;
    }
    RecordFileReader reader(path, kd::kSignallingRecordSize, 0, -1);
    kd::SignallingRecord rec;
    bool first = true;
    float previousCount = 0.0f;
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        kd::decode(bytes, rec);
        const long n = first ? 1 : stepsAfter(previousCount, rec.header.count);
        if (n == 0) continue;  // the same cycle again
        first = false;
        for (long k = 1; k <= n; ++k) {
            SignalRecord out;
            out.date = rec.header.date;
            out.time =
                n == 1 ? rec.header.time : AddTime(rec.header.time, static_cast<int32_t>(0.2f * static_cast<float>(k)));
            for (int p = 0; p < 3; ++p) out.Usign[p] = n > 2 ? MissingValueMarker() : rec.phase[p];
            if (lst::ListInsert(result.recordList, out) != lst::LIST_OK) {
                result.status = PrepareStatus::NoMemory;
                return result;
            }
        }
        previousCount = rec.header.count;
    }
    return result;
}

}  // namespace viewer
