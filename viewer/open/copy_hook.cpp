#include "viewer/open/copy_hook.h"

namespace viewer {

// Filled by the copy from the logger's drive (target folder, contents, file copy).
int copyLoggerProject(const std::string&, const kd::ProjectHeader&) { return -1; }

}  // namespace viewer
