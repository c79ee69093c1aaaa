/*
 * Forwards the logger project to CopyLoggerProject and returns its result unchanged.
 */
#include "viewer/open/copy_hook.h"

#include "viewer/copy/copy_logger_project.h"

namespace viewer {

int copyLoggerProject(const std::string& headerPath, const kd::ProjectHeader& header) {
    return CopyLoggerProject(headerPath, header);
}

}  // namespace viewer
