#pragma once
// The folder of the running program's own file, where the programs built
// beside it are found.
#include <string>

namespace process {

std::string executableFolder();

}  // namespace process
