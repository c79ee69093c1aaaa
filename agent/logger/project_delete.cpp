/*
 * Removes every file of a logger project: header, activity and stop files, the numbered files of
 * each kind, the working files and the leftover part files. Failures do not stop the run, and only
 * the first failure's path and error text are kept.
 */
#include <string_view>

#include "agent/logger/logger_projects.h"
#include "platform/fileio/fileio.h"
#include "shared/leftover_part_files.h"
#include "shared/project_files.h"
#include "shared/working_files.h"

namespace agent {

std::string deleteProjectFiles(const std::string& base) {
    std::string stays;
    const auto remove = [&stays](const std::string& path) {
        // A nonzero result counts as a failure. Only the first one is recorded; later ones leave
        // stays unchanged.
        if (fileio::RemoveIfExists(path) != 0 && stays.empty())
            stays = path + ": " + fileio::IoErrorText(fileio::GetFmtIOError());
    };
    remove(kd::headerFile(base));
    remove(kd::activityFile(base));
    // A stop acknowledgement left behind would answer the next stop of a
    // project under the same name at once.
    remove(kd::stopAcknowledgeFile(base));
    static constexpr std::string_view kNumbered[] = {".kdr", ".kdw", ".kdf", ".ev", ".evn", ".evf", ".dip", ".swl"};
    // Each extension counts up from 0 until the first missing number. Example: with _0, _1 and _3
    // present, _3 is neither removed nor reported.
    for (std::string_view ext : kNumbered)
        for (int i = 0;; ++i) {
            const std::string path = kd::numberedFile(base, i, ext);
            if (!fileio::FileExists(path)) break;
            remove(path);
        }
    for (const kd::WorkingFileKind& k : kd::kWorkingFiles) remove(base + k.suffix);
    for (const std::string& part : kd::leftoverPartFiles(base)) remove(part);
    return stays;
}

}  // namespace agent
