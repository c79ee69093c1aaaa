/*
 * Takes the folder of the file that /proc/self/exe links to, or an empty string when the link
 * cannot be read.
 */
#include "platform/process/executable_folder.h"

#include <filesystem>

namespace process {

std::string executableFolder() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().string();
}

}  // namespace process
