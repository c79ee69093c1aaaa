/*
 * Deletes the files a replaced recording left under its base name. The numbered part and event
 * files are found by listing the folder; the activity, stop-acknowledge, working and leftover
 * temporary files are removed by name.
 */
#include "agent/recording/replaced_project.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/leftover_part_files.h"
#include "shared/project_files.h"
#include "shared/working_files.h"

namespace agent {
namespace {

// "<name>_<digits><ext>" for one of the family's numbered extensions.
bool isNumberedFamilyFile(const std::string& file, const std::string& name) {
    static constexpr std::string_view kNumbered[] = {".kdr", ".kdw", ".kdf", ".ev", ".evf", ".evn", ".dip", ".swl"};
    // The name must be followed by '_', at least one digit and exactly one listed extension: for
    // the name "run", "run_12.kdr" matches, but "run_.kdr" and "run_12.kdr.bak" do not.
    if (file.size() <= name.size() + 1 || file.compare(0, name.size(), name) != 0 || file[name.size()] != '_')
        return false;
    const size_t digits = name.size() + 1;
    size_t end = digits;
    while (end < file.size() && std::isdigit(static_cast<unsigned char>(file[end]))) ++end;
    if (end == digits) return false;
    const std::string_view ext(file.c_str() + end);
    return std::find(std::begin(kNumbered), std::end(kNumbered), ext) != std::end(kNumbered);
}

}  // namespace

void removeReplacedRecording(const std::string& base) {
    const size_t cut = base.find_last_of("/\\");
    // Without a separator the base is a bare name in the current folder; with one, the folder
    // keeps its trailing separator.
    const std::string folder = cut == std::string::npos ? "." : base.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? base : base.substr(cut + 1);
    for (const std::string& file : fileio::ListFiles(folder, name + "_*"))
        if (isNumberedFamilyFile(file, name)) fileio::DeleteFile(fileio::joinPath(folder, file));
    fileio::RemoveIfExists(kd::activityFile(base));
    fileio::RemoveIfExists(kd::stopAcknowledgeFile(base));
    for (const kd::WorkingFileKind& k : kd::kWorkingFiles) fileio::RemoveIfExists(base + k.suffix);
    for (const std::string& part : kd::leftoverPartFiles(base)) fileio::RemoveIfExists(part);
}

}  // namespace agent
