#include "viewer/project/time_overview.h"

#include <optional>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/project/record_locator.h"

namespace viewer {
namespace {

constexpr double kProbeWait = 0.1;

std::optional<kd::CycleHeader> recordTime(const std::string& base, const std::vector<int32_t>& recordsPerFile,
                                          int64_t x) {
    const auto at = locate(recordsPerFile, x);
    if (!at) return std::nullopt;
    RecordFileReader reader(kd::numberedFile(base, at->part, kd::kIntervalExt), kd::kIntervalRecordSize, at->record,
                            at->record);
    const auto bytes = reader.next();
    kd::CycleHeader header;
    if (bytes.empty() || !kd::decode(bytes, header)) return std::nullopt;
    return header;
}

int64_t labelStep(int64_t span) { return span > 5 ? span / 5 : 1; }

void addLabel(TimeAxis& axis, const std::string& base, const std::vector<int32_t>& recordsPerFile, int64_t record,
              double value) {
    if (auto t = recordTime(base, recordsPerFile, record)) axis.labels.push_back({value, t->time, t->date});
}

}  // namespace

void CountRecordsPerFile(const std::string& base, std::vector<int32_t>& recordsPerFile, const ProbeWait& wait) {
    for (size_t k = 0; k < recordsPerFile.size(); ++k) {
        long long size = 0;
        const bool found = fileio::FileExists(kd::numberedFile(base, static_cast<int>(k), kd::kIntervalExt), &size);
        if (found) recordsPerFile[k] = static_cast<int32_t>(size / static_cast<long long>(kd::kIntervalRecordSize));
        if (wait)
            wait(found ? k + 1 : k, kProbeWait);
        else
            clk::Delay(kProbeWait);
        if (!found) break;
    }
}

TimeAxis CalculateTimeAxis(const std::string& headerPath, int mode, std::vector<int32_t>& recordsPerFile,
                           double visibleXMin, double visibleXMax, const ProbeWait& wait) {
    const std::string base = fileio::headerBaseName(headerPath);
    TimeAxis axis;
    if (mode == 1) {
        CountRecordsPerFile(base, recordsPerFile, wait);
        if (recordsPerFile.empty() || recordsPerFile[0] == 0) return axis;
        const int64_t last = totalRecords(recordsPerFile) - 1;
        axis.setScaling = true;
        axis.xMax = static_cast<double>(last);
        const int64_t step = labelStep(last);
        for (int64_t x = 0; x < last; x += step) addLabel(axis, base, recordsPerFile, x, static_cast<double>(x));
    } else if (mode == 0) {
        const auto first = static_cast<int64_t>(visibleXMin);
        const auto last = static_cast<int64_t>(visibleXMax);
        const int64_t step = labelStep(last - first);
        for (int64_t x = first; x < last; x += step)
            addLabel(axis, base, recordsPerFile, x, static_cast<double>(x == first ? first + 1 : x));
    }
    return axis;
}

}  // namespace viewer
