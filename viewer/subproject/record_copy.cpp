#include "viewer/subproject/record_copy.h"

#include <memory>

#include "shared/project_files.h"
#include "viewer/prepare/working_file.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/subproject/part_layout.h"

namespace viewer {

bool copyRecordRun(const std::string& sourceBase, const std::string& targetBase, const RecordRun& run,
                   Progress& progress) {
    int target = 0;
    auto out = std::make_unique<WorkingFileWriter>(kd::numberedFile(targetBase, target, run.ext));
    int64_t inTarget = 0, total = 0;
    for (int part = run.firstPart; part <= run.lastPart; ++part) {
        const int64_t first = part == run.firstPart ? run.firstRecord : 0;
        if (part == run.lastPart && run.endRecord <= first) break;
        RecordFileReader in(kd::numberedFile(sourceBase, part, run.ext), run.recordSize, first,
                            part == run.lastPart ? run.endRecord - 1 : -1);
        for (auto record = in.next(); !record.empty(); record = in.next()) {
            out->write(record.data(), record.size());
            ++inTarget;
            ++total;
            if (progress.update(copyPercent(total, run.expected))) {
                out->commit();
                return false;
            }
            if (inTarget >= run.recordsPerTarget) {
                out->commit();
                out = std::make_unique<WorkingFileWriter>(kd::numberedFile(targetBase, ++target, run.ext));
                inTarget = 0;
            }
        }
    }
    out->commit();
    return true;
}

}  // namespace viewer
