/*
 * Turns a chosen window of an open project into sub-project files. subProjectProblem must return
 * empty before writeSubProjectFiles runs, since the latter dereferences both located limits. The
 * writer turns the limits into part and record positions, derives the matching cycle-record
 * positions, and hands each kind to copyRecordRun or the event copiers, all sharing one
 * CopyOutcome.
 */
#include "viewer/subproject/extract_files.h"

#include <utility>

#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/project/record_locator.h"
#include "viewer/subproject/part_layout.h"
#include "viewer/subproject/record_copy.h"

namespace viewer {
namespace {

constexpr const char* kProgressTitle = "Creating the sub-project";

bool copyRun(const SubProjectSource& s, const RecordRun& run, const char* label, Progress& progress,
             CopyOutcome& outcome) {
    // Opened and closed around each run, so a cancel or failure also closes it.
    progress.open(kProgressTitle, label, "Cancel");
    const bool done = copyRecordRun(s.sourceBase, s.targetBase, run, progress, outcome);
    progress.close();
    return done;
}

}  // namespace

std::string subProjectProblem(const SubProjectSource& s) {
    if (subProjectParts(s.fileSetLength, s.storageInterval).intervalRecords <= 0)
        return "The project's storage interval or part length is not usable";
    if (!locate(s.recordsPerFile, s.first) || !locate(s.recordsPerFile, s.end))
        return "The limits lie outside the project";
    return {};
}

SubProjectWritten writeSubProjectFiles(const SubProjectSource& s, Progress& progress) {
    SubProjectWritten written;
    const SubProjectParts parts = subProjectParts(s.fileSetLength, s.storageInterval);
    const RecordPosition a = *locate(s.recordsPerFile, s.first);
    const RecordPosition b = *locate(s.recordsPerFile, s.end);
    // Positions of the two limits in the cycle-record files, within their own parts.
    const int64_t raw = cycleRecordIndex(a.record, s.storageInterval);
    const int64_t rbw = cycleRecordIndex(b.record, s.storageInterval);
    // Used only for the progress percent; the copy itself stops at rbw of part b.part.
    const int64_t cycleSpan = static_cast<int64_t>(b.part - a.part) * s.fileSetLength + rbw - raw;

    if (s.contents[ContentsRms]) {
        // Expected count: e.g. a at part 0 record 100 and b at part 1 record 50 with partLength
        // 3600 give 3550.
        const RecordRun run{kd::kIntervalExt,
                            kd::kIntervalRecordSize,
                            a.part,
                            a.record,
                            b.part,
                            b.record,
                            parts.intervalRecords,
                            static_cast<int64_t>(b.part - a.part) * parts.partLength + b.record - a.record};
        const int64_t records = s.end - s.first;
        // E.g. 2500 records in parts of 1001 give 2, so target parts 0 to 2; set before the copy,
        // so it holds even after a cancel.
        written.lastIntervalPart = static_cast<int>(records / parts.intervalRecords);
        if (!copyRun(s, run, "Copying r.m.s. values", progress, written.files)) return written;
    }
    if (s.contents[ContentsHalfWaves]) {
        const RecordRun run{kd::kHalfWaveExt, kd::kHalfWaveRecordSize, a.part, raw, b.part, rbw, parts.cycleRecords,
                            cycleSpan};
        if (!copyRun(s, run, "Copying half-wave r.m.s. values", progress, written.files)) return written;
    }
    // Frequency records come with the r.m.s. item; there is no separate checklist entry.
    if (s.contents[ContentsRms]) {
        const RecordRun run{kd::kFrequencyExt, kd::kFrequencyRecordSize, a.part, raw, b.part, rbw, parts.cycleRecords,
                            cycleSpan};
        if (!copyRun(s, run, "Copying frequency values", progress, written.files)) return written;
    }
    for (const auto& [item, ext] : {std::pair{ContentsSignalling, kd::kSignallingEventExt},
                                    std::pair{ContentsWaveforms, kd::kWaveformEventExt}}) {
        if (!s.contents[item]) continue;
        copyEventFiles(s.sourceBase, s.targetBase, std::string(ext), s.counters, written.files);
        // The returned count is not used; only a recorded failure stops here.
        if (written.files.failure) return written;
    }
    if (s.contents[ContentsRmsEvents]) {
        progress.open("Copying events with r.m.s. values", "Percent exported", "Cancel");
        if (!copyRmsEvents(s.sourceBase, s.targetBase, s.counters, s.listedRmsEvents, progress, written.files))
            return written;
    }
    written.completed = true;
    return written;
}

}  // namespace viewer
