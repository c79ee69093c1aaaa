#pragma once
// A project whose folder holds, under one of the project's own file names,
// something that is no plain file (a device, a FIFO, a folder, or a link to
// one) is a damaged project: no reader takes anything from it.
#include <string>

namespace kd {

// The path of the first such file of the project at base ("<folder>/<name>"):
// "<base>.<ext>", "<base>_<...>", the working files "<base><kind>.tmp" and
// "<base><name>.bin" (counters); "" when there is none.
std::string specialProjectFile(const std::string& base);

}  // namespace kd
