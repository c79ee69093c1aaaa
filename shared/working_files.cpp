/*
 * Tells whether a name's tail exactly matches any suffix listed in kWorkingFiles.
 */
#include "shared/working_files.h"

namespace kd {

bool isWorkingFileSuffix(const std::string& rest) {
    for (const WorkingFileKind& k : kWorkingFiles)
        if (rest == k.suffix) return true;
    return false;
}

}  // namespace kd
