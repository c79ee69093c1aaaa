#include "viewer/copy/copy_files.h"

#include "platform/fileio/fileio.h"
#include "platform/ui/event_pacer.h"
#include "shared/project_files.h"

namespace viewer {

bool copyProjectFiles(const std::string& sourceBase, const std::string& targetBase, const std::vector<CopyKind>& plan,
                      const std::array<bool, 5>& checked, bool newProject, Progress& progress, CopyOutcome& outcome) {
    for (const CopyKind& kind : plan) {
        if (kind.item >= 0 && !checked[static_cast<size_t>(kind.item)]) continue;
        progress.open(std::string(kind.title), "Percent exported", "Cancel");
        for (int i = 0; i < kind.count; ++i) {
            const std::string from = kd::numberedFile(sourceBase, i, kind.ext);
            const std::string to = kd::numberedFile(targetBase, i, kind.ext);
            if (fileio::FileExists(from) && (newProject || !fileio::FileExists(to))) {
                if (fileio::CopyFile(from, to) != 0) {
                    outcome.failure = writer::lastFailureOf(to);
                    progress.close();
                    return false;
                }
                outcome.written.push_back(to);
                // The dialog keeps painting its progress through the pause.
                ui::DelayServingEvents(kCopyPauseSeconds);
            }
            const long long percent = 100LL * i / (kind.count + 1);
            if (progress.update(static_cast<int>(percent))) {
                outcome.cancelled = true;
                return false;
            }
        }
        progress.close();
    }
    return true;
}

}  // namespace viewer
