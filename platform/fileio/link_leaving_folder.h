#pragma once
// A project's files are its folder's own: a name in the folder that is a link
// to a file elsewhere would pull that file (a password list, another user's
// data) into whatever is read from the project, a sub-project or an export
// sent back to whoever handed the folder over.
#include <string>

namespace fileio {

// Whether the name at path is a link (or a chain of them) to a file outside
// the folder that holds the name. A link to a file of the same folder, or of
// a folder below it, stays inside; the folder itself may be reached through
// links. False for anything that is no link, and for a link to nothing.
bool LeavesItsFolder(const std::string& path);

// The reason LastErrorReason() gives for such a name.
inline constexpr const char* kLeavesFolderReason = "a link to a file outside its folder";

}  // namespace fileio
