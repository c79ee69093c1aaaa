#include "viewer/copy/copy_plan.h"

#include <algorithm>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"

namespace viewer {
namespace {

// More files of one kind than any recording makes: a counter above it is damaged.
constexpr int kMaxFiles = 1 << 20;

int numbersUpTo(int last) { return std::clamp(last, -1, kMaxFiles - 1) + 1; }

// One more than the highest n of the files "<name>_<n><ext>" in the folder; 0 when there is none.
int filesReach(const std::string& folder, const std::string& name, std::string_view ext) {
    int reach = 0;
    const std::string prefix = name + "_";
    for (const std::string& file : fileio::ListFiles(folder, prefix + "*" + std::string(ext))) {
        // The listing ignores case; the copy opens the exact names.
        if (file.compare(0, prefix.size(), prefix) != 0 || file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        const std::string number = file.substr(prefix.size(), file.size() - prefix.size() - ext.size());
        if (number.empty() || number.size() > 7 || number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        reach = std::max(reach, std::stoi(number) + 1);
    }
    return reach;
}

}  // namespace

int copiedPartSets(int lastPartIndex) {
    const int all = numbersUpTo(lastPartIndex);
    return all > 20 ? all - 2 : all;
}

std::vector<CopyKind> copyPlan(const kd::ProjectHeader& h) {
    const int parts = copiedPartSets(h.lastPartIndex);
    return {
        {0, kd::kIntervalExt, parts, "Copying r.m.s values"},
        {1, kd::kHalfWaveExt, parts, "Copying half-wave values"},
        {2, kd::kRmsEventExt, numbersUpTo(h.lastRmsEventIndex), "Copying events with r.m.s values"},
        {3, kd::kWaveformEventExt, numbersUpTo(h.lastWaveformEventIndex), "Copying events with sample values"},
        {4, kd::kSignallingEventExt, numbersUpTo(h.lastPartIndex), "Copying signalling"},
        {-1, kd::kFrequencyExt, numbersUpTo(h.lastPartIndex), "Copying events with frequencies"},
    };
}

std::vector<CopyKind> withinFilesPresent(std::vector<CopyKind> plan, const std::string& sourceBase) {
    const std::string folder = fileio::folderOf(sourceBase);
    const size_t sep = sourceBase.find_last_of("/\\");
    const std::string name = sep == std::string::npos ? sourceBase : sourceBase.substr(sep + 1);
    for (CopyKind& kind : plan) kind.count = std::min(kind.count, filesReach(folder, name, kind.ext));
    return plan;
}

}  // namespace viewer
