#include <string_view>

#include "agent/logger/logger_projects.h"
#include "platform/fileio/fileio.h"
#include "shared/project_files.h"

namespace agent {

void deleteProjectFiles(const std::string& base) {
    fileio::RemoveIfExists(kd::headerFile(base));
    fileio::RemoveIfExists(kd::activityFile(base));
    // A stop acknowledgement left behind would answer the next stop of a
    // project under the same name at once.
    fileio::RemoveIfExists(kd::stopAcknowledgeFile(base));
    static constexpr std::string_view kNumbered[] = {".kdr", ".kdw", ".kdf", ".ev", ".evn", ".evf", ".dip", ".swl"};
    for (std::string_view ext : kNumbered)
        for (int i = 0;; ++i) {
            const std::string path = kd::numberedFile(base, i, ext);
            if (!fileio::FileExists(path)) break;
            fileio::DeleteFile(path);
        }
    for (const char* kind : {"en", "flk", "harm", "io", "unb"}) fileio::RemoveIfExists(base + kind + ".tmp");
}

}  // namespace agent
