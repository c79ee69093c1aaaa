/*
 * Recognizes the temporary ".part" files left under a project's base name, and lists those that
 * are plain files in the project's folder. isLeftoverPartFile strips the base name and ".part"
 * from a file name. It accepts what remains only in the shapes the programs write: a whole-file
 * extension, a working-file suffix, "_<n>" plus a numbered extension, or "_<n>_<n>.tmp".
 * leftoverPartFiles splits the base into folder and name, lists candidates by pattern, and keeps
 * those that pass isLeftoverPartFile and the link check.
 */
#include "shared/leftover_part_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>

#include "platform/fileio/fileio.h"
#include "shared/project_files.h"
#include "shared/working_files.h"

namespace kd {
namespace {

constexpr std::string_view kPart = ".part";

// Skips the decimal digits at the front of rest; false when there are none.
bool skipDigits(std::string_view& rest) {
    size_t n = 0;
    while (n < rest.size() && std::isdigit(static_cast<unsigned char>(rest[n]))) ++n;
    rest.remove_prefix(n);
    return n > 0;
}

template <size_t N>
bool oneOf(std::string_view s, const std::string_view (&list)[N]) {
    return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

}  // namespace

bool isLeftoverPartFile(const std::string& file, const std::string& baseName) {
    static constexpr std::string_view kWhole[] = {kHeaderExt, kActivityExt, kStopAcknowledgeExt};
    static constexpr std::string_view kNumbered[] = {
        kIntervalExt,        kHalfWaveExt,      kFrequencyExt, kRmsEventExt,
        kSignallingEventExt, kWaveformEventExt, ".dip",        ".swl"};
    std::string_view rest(file);
    // The length test needs at least one character between the base name and ".part", so
    // "<base>.part" alone is refused. An empty base name would otherwise match every file.
    if (baseName.empty() || rest.size() <= baseName.size() + kPart.size() || !rest.starts_with(baseName) ||
        !rest.ends_with(kPart))
        return false;
    rest.remove_prefix(baseName.size());
    rest.remove_suffix(kPart.size());
    if (oneOf(rest, kWhole) || isWorkingFileSuffix(std::string(rest))) return true;
    if (!rest.starts_with('_')) return false;
    rest.remove_prefix(1);
    // Example: "grid_0_12.kdr.part" with base "grid_0" leaves "_12.kdr". The underscore and "12"
    // are skipped, and ".kdr" is in kNumbered.
    if (!skipDigits(rest)) return false;
    if (oneOf(rest, kNumbered)) return true;
    // A report: "_<panel>_<control>.tmp".
    if (!rest.starts_with('_')) return false;
    rest.remove_prefix(1);
    return skipDigits(rest) && rest == ".tmp";
}

std::vector<std::string> leftoverPartFiles(const std::string& base) {
    const size_t cut = base.find_last_of("/\\");
    // The folder keeps its trailing separator so that folder + file forms the path. With no
    // separator the current folder is listed and the paths are bare names.
    const std::string folder = cut == std::string::npos ? "" : base.substr(0, cut + 1);
    const std::string name = cut == std::string::npos ? base : base.substr(cut + 1);
    std::vector<std::string> out;
    for (const std::string& file : fileio::ListFiles(folder.empty() ? "." : folder, name + "*" + std::string(kPart))) {
        if (!isLeftoverPartFile(file, name)) continue;
        const std::string path = folder + file;
        std::error_code ec;
        // The listing follows links; a link is left alone.
        if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular)
            out.push_back(path);
    }
    return out;
}

}  // namespace kd
