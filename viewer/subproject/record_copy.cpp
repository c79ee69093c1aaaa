/*
 * Copies a run of fixed-size records spanning source part files into numbered target parts.
 * copyRecordRun reads each source part, trimmed to the run's limits in the first and last part,
 * and writes through TargetParts. TargetParts starts part 0 at once, commits a part when full and
 * lists each committed path in the shared CopyOutcome.
 */
#include "viewer/subproject/record_copy.h"

#include <memory>

#include "shared/project_files.h"
#include "viewer/prepare/working_file.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/subproject/part_layout.h"

namespace viewer {
namespace {

// One target part after the other, each listed in the outcome once whole.
class TargetParts {
public:
    TargetParts(const std::string& base, std::string_view ext, CopyOutcome& outcome)
        : base_(base), ext_(ext), outcome_(outcome) {
        begin();
    }

    WorkingFileWriter& out() { return *out_; }
    // False, with the failure noted, when a write of the part has failed.
    bool ok() {
        if (out_->ok()) return true;
        outcome_.failure = out_->failure();
        return false;
    }
    bool close() {
        if (!out_->commit()) {
            outcome_.failure = out_->failure();
            return false;
        }
        outcome_.written.push_back(path_);
        return true;
    }
    bool next() {
        if (!close()) return false;
        ++number_;
        begin();
        return true;
    }

private:
    void begin() {
        path_ = kd::numberedFile(base_, number_, ext_);
        out_ = std::make_unique<WorkingFileWriter>(path_, fileio::PartFile::Blocks::New);
    }

    std::string base_;
    // A view of the caller's text, which must outlive this object.
    std::string_view ext_;
    CopyOutcome& outcome_;
    int number_ = 0;
    std::string path_;
    std::unique_ptr<WorkingFileWriter> out_;
};

}  // namespace

bool copyRecordRun(const std::string& sourceBase, const std::string& targetBase, const RecordRun& run,
                   Progress& progress, CopyOutcome& outcome) {
    TargetParts target(targetBase, run.ext, outcome);
    int64_t inTarget = 0, total = 0;
    for (int part = run.firstPart; part <= run.lastPart; ++part) {
        const int64_t first = part == run.firstPart ? run.firstRecord : 0;
        // Nothing is left when the end lies at or before the start record of the last part.
        if (part == run.lastPart && run.endRecord <= first) break;
        RecordFileReader in(kd::numberedFile(sourceBase, part, run.ext), run.recordSize, first,
                            part == run.lastPart ? run.endRecord - 1 : -1);
        for (auto record = in.next(); !record.empty(); record = in.next()) {
            target.out().write(record.data(), record.size());
            ++inTarget;
            ++total;
            if (!target.ok()) return false;
            if (progress.update(copyPercent(total, run.expected))) {
                // The part is committed so the records done so far stay; cancelled is set only
                // when that commit worked.
                outcome.cancelled = target.close();
                return false;
            }
            // After exactly recordsPerTarget records the next part begins at once, so a run that
            // fills its last part ends with one more, empty, part.
            if (inTarget >= run.recordsPerTarget) {
                if (!target.next()) return false;
                inTarget = 0;
            }
        }
    }
    return target.close();
}

}  // namespace viewer
