#pragma once
// A project whose folder holds, under one of the project's own file names,
// something that is no plain file of that folder (a device, a FIFO, a folder,
// a link to one, or a link to a file outside the folder) is a damaged project:
// no reader takes anything from it.
#include <string>

namespace kd {

// The path of the first such file of the project at base ("<folder>/<name>"):
// "<base>.<ext>", "<base>_<...>", the working files "<base><kind>.tmp" and
// "<base><name>.bin" (counters); "" when there is none.
std::string specialProjectFile(const std::string& base);

// What the user is told of such a file: its path, what it is, and that the
// project is damaged.
std::string damagedProjectText(const std::string& file);

}  // namespace kd
