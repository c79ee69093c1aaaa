/*
 * Counts the records of a project's numbered interval files from their sizes and builds the time
 * overview's X labels. Each label reads one record header through RecordFileReader, at a part and
 * record found by locate(). Labels go at whole multiples of a time step, placed by a binary search
 * over record numbers. When the two end records cannot be read or do not increase in time, it
 * falls back to labels every fifth of the record span.
 */
#include "viewer/project/time_overview.h"

#include <cmath>
#include <iterator>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/datetime_words.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/project/record_locator.h"

namespace viewer {
namespace {

// Seconds waited after each probe in CountRecordsPerFile.
constexpr double kProbeWait = 0.1;

// Reads just the one record (first and last are both at->record); none when x is out of range, the
// file is missing or short, or the header does not decode.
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

// Example: span 23 gives a label every 4 records; spans of 5 or less give every record.
int64_t labelStep(int64_t span) { return span > 5 ? span / 5 : 1; }

void addLabel(TimeAxis& axis, const std::string& base, const std::vector<int32_t>& recordsPerFile, int64_t record,
              double value) {
    if (auto t = recordTime(base, recordsPerFile, record)) axis.labels.push_back({value, t->time, t->date});
}

// Steps of the labels in seconds, as the main graph's time axis takes them.
constexpr double kSteps[] = {1,   2,    5,    10,   15,    30,    60,    120,   300,    600,
                             900, 1800, 3600, 7200, 10800, 21600, 43200, 86400, 172800, 604800};
// About as many labels as the overview held when it put one every fifth.
constexpr double kMostSteps = 6;

// Turns the DATE and TIME words into epoch seconds so spans and multiples are plain arithmetic.
double secondsOf(const kd::CycleHeader& h) {
    const kd::DateFields d = kd::dateFields(h.date);
    const kd::TimeFields t = kd::timeFields(h.time);
    return static_cast<double>(clk::toEpochSeconds({d.year, d.month, d.day, t.hours, t.minutes, t.seconds}));
}

// The smallest step giving at most six labels: a 2000 s span rejects 300 (6.7 labels) and takes
// 600 (3.3). Spans beyond six weeks get the week step and more labels.
double overviewStep(double span) {
    for (double s : kSteps)
        if (span / s <= kMostSteps) return s;
    return kSteps[std::size(kSteps) - 1];
}

// Labels at whole multiples of a step between the records first and last:
// each at the X between the two records its time falls between, read by a
// search over the record numbers (a few reads a label, not every record).
// A multiple that falls into a pause of the recording gets no label.
// False when the two ends cannot be read or run backwards.
bool addWholeTimeLabels(TimeAxis& axis, const std::string& base, const std::vector<int32_t>& recordsPerFile,
                        int64_t first, int64_t last) {
    const auto secondsAt = [&](int64_t x) -> std::optional<double> {
        if (auto h = recordTime(base, recordsPerFile, x)) return secondsOf(*h);
        return std::nullopt;
    };
    const auto from = secondsAt(first), to = secondsAt(last);
    if (!from || !to || !(*to > *from)) return false;
    const double step = overviewStep(*to - *from);
    // Starts at the first whole multiple at or after from: from 1000 s with step 600 gives 1200.
    for (double m = std::ceil(*from / step) * step; m <= *to; m += step) {
        // The first record at or after m.
        int64_t lo = first, hi = last;
        // Assumes times never decrease between first and last; an unreadable record breaks off the
        // search and the multiple gets no label.
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            const auto t = secondsAt(mid);
            if (!t) break;
            if (*t < m)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo != hi) continue;
        const auto at = secondsAt(lo);
        if (!at || *at < m) continue;
        double x = static_cast<double>(lo);
        // Interpolates between the two records: record 41 at 1190 s, record 42 at 1210 s and m =
        // 1200 give x = 41.5. A gap wider than the step is a pause and gets no label, as does m
        // before the first record.
        if (*at > m) {
            const auto before = lo > first ? secondsAt(lo - 1) : std::nullopt;
            if (!before || *before >= m || *at - *before > step) continue;
            x = static_cast<double>(lo - 1) + (m - *before) / (*at - *before);
        }
        // The label shows m itself, not the record's own time.
        const clk::DateTime t = clk::fromEpochSeconds(static_cast<int64_t>(m));
        axis.labels.push_back(
            {x, kd::makeTimeWord(t.hour, t.minute, t.second), kd::makeDateWord(t.year, t.month, t.day)});
    }
    return true;
}

}  // namespace

// Size divided by record size drops a partial last record. The wait is told k + 1 parts when file
// k was found and k when not, and the failing probe still waits before the loop ends.
void CountRecordsPerFile(const std::string& base, std::vector<int32_t>& recordsPerFile, const ProbeWait& wait) {
    for (size_t k = 0; k < recordsPerFile.size(); ++k) {
        long long size = 0;
        const bool found = fileio::FileExists(kd::numberedFile(base, static_cast<int>(k), kd::kIntervalExt), &size);
        // Entries after the first missing file are left as they were.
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
        // No records in part 0: the empty axis is returned and scaling is left alone.
        if (recordsPerFile.empty() || recordsPerFile[0] == 0) return axis;
        const int64_t last = totalRecords(recordsPerFile) - 1;
        axis.setScaling = true;
        // xMin stays 0, so the X scale spans the whole project.
        axis.xMax = static_cast<double>(last);
        if (addWholeTimeLabels(axis, base, recordsPerFile, 0, last)) return axis;
        const int64_t step = labelStep(last);
        // Fallback labels stand at record numbers, every labelStep records from 0; the last record
        // gets none.
        for (int64_t x = 0; x < last; x += step) addLabel(axis, base, recordsPerFile, x, static_cast<double>(x));
    } else if (mode == 0) {
        // Mode 0 uses recordsPerFile as last counted and truncates the visible range to record
        // numbers.
        const auto first = static_cast<int64_t>(visibleXMin);
        const auto last = static_cast<int64_t>(visibleXMax);
        if (addWholeTimeLabels(axis, base, recordsPerFile, first, last)) return axis;
        const int64_t step = labelStep(last - first);
        for (int64_t x = first; x < last; x += step)
            addLabel(axis, base, recordsPerFile, x, static_cast<double>(x == first ? first + 1 : x));
    }
    // Any other mode gives an axis with no labels and no scaling.
    return axis;
}

}  // namespace viewer
