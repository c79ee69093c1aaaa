#include "viewer/open/projects_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace viewer {
namespace {

std::mutex mutex;
std::string chosen;

std::string homeFolder() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/";
}

}  // namespace

std::string projectsFolder() {
    std::lock_guard lock(mutex);
    return chosen.empty() ? homeFolder() : chosen;
}

void setProjectsFolder(const std::string& folder) {
    std::lock_guard lock(mutex);
    chosen = folder;
}

}  // namespace viewer
