/*
 * Deletes a project's numbered data files one kind at a time, then the leftover temporary part
 * files, and finally the header.
 */
#include "viewer/copy/delete_project.h"

#include <string_view>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/leftover_part_files.h"
#include "shared/project_files.h"

namespace viewer {

void DeleteProject(const std::string& headerPath) {
    const std::string base = fileio::headerBaseName(headerPath);
    for (std::string_view ext : {kd::kIntervalExt, kd::kHalfWaveExt, kd::kWaveformEventExt, kd::kRmsEventExt})
        for (int i = 0;; ++i) {
            const std::string file = kd::numberedFile(base, i, ext);
            if (!fileio::FileExists(file)) break;
            fileio::DeleteFile(file);
        }
    // Leftover part files are removed only if present, so a clean project passes through this step
    // unchanged.
    for (const std::string& part : kd::leftoverPartFiles(base)) fileio::RemoveIfExists(part);
    fileio::RemoveIfExists(headerPath);
}

}  // namespace viewer
