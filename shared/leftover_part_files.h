#pragma once
// Temporary files a program left beside a project when it ended while writing
// one of the project's files (a whole file goes to "<name>.part" first,
// platform/fileio/part_file.h): nothing renames them any more, so whoever
// lists, removes or replaces the project's files takes them along.
#include <string>
#include <vector>

namespace kd {

// Whether file, a name without folder, is "<baseName><suffix>.part" for a file
// the programs write under the project's base name: the header, the activity
// and stop files, a numbered part, event, dip or swell file, a working file
// ("<baseName>unb.tmp") or a report ("<baseName>_<panel>_<control>.tmp").
bool isLeftoverPartFile(const std::string& file, const std::string& baseName);

// The paths of the leftover temporary files of <base>, sorted: plain files
// only, a link at such a name is none of them.
std::vector<std::string> leftoverPartFiles(const std::string& base);

}  // namespace kd
