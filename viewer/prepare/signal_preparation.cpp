#include "viewer/prepare/signal_preparation.h"

#include <cmath>

#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/prepare/signal_record.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/time/time_arithmetic.h"

namespace viewer {

PrepareResult prepareSignalling(const PrepareInput& input) {
    PrepareResult result;
    result.recordList = lst::ListCreate(sizeof(SignalRecord));
    if (!result.recordList) {
        result.status = PrepareStatus::NoMemory;
        return result;
    }
    const std::string path =
        kd::numberedFile(fileio::headerBaseName(input.projectPath), input.rangeStart, kd::kSignallingEventExt);
    RecordFileReader reader(path, kd::kSignallingRecordSize, 0, -1);
    kd::SignallingRecord rec;
    bool first = true;
    float previousCount = 0.0f;
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        kd::decode(bytes, rec);
        float steps = 1.0f;
        if (!first) {
            steps = kd::countDistance(previousCount, rec.header.count);
            if (steps == 0.0f) continue;  // the same cycle again
            // A counter word no analyzer writes would stand for an endless gap.
            if (!(steps > 0.0f && steps <= 65536.0f)) steps = 1.0f;
        }
        first = false;
        const long n = std::lround(steps);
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
