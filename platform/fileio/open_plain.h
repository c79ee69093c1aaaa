#pragma once
// Opening a project file for reading. Only a plain file is read (a link to one
// is followed when the file lies in the link's folder, link_leaving_folder.h),
// and only up to the size it had when it was opened: a device, a FIFO or a
// folder planted under a project file's name, or a file that grows while it is
// read, would otherwise be read for ever.
#include <string>
#include <vector>

#include "platform/fileio/fileio.h"

namespace fileio {

// A read-only handle (>= 0) whose reads end at the size the file had when it
// was opened; -1 otherwise, with the reason in LastErrorReason() ("not a plain
// file" for anything but a plain file, kLeavesFolderReason for a link out of
// its folder). Nothing that is not a plain file is opened, so a device or a
// FIFO sees no open either.
// A program's own file (its settings, its labels) may be a link into another
// folder; a project's file may not.
enum class LinkReach { OwnFolder, AnyFolder };
[[nodiscard]] int OpenPlainFile(const std::string& path, FileType type = VAL_BINARY,
                                LinkReach reach = LinkReach::OwnFolder);

// Whether something that is not a plain file is at path (after links): a
// device, a FIFO, a socket, a folder. False for a plain file and for nothing.
bool IsSpecialFile(const std::string& path);

// Names (not paths) of what is in folder but is no plain file (after links),
// matching a pattern with * and ? without regard to case, sorted.
std::vector<std::string> ListSpecialFiles(const std::string& folder, const std::string& pattern);

// The reason LastErrorReason() gives for a path that is no plain file.
inline constexpr const char* kNotPlainFileReason = "not a plain file";

}  // namespace fileio
