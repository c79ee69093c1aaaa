#include "viewer/copy/copy_files.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/ui/event_pacer.h"
#include "shared/project_files.h"

namespace viewer {
namespace {

// A progress dialog looks at the clock on every kAsksPerLook-th ask only:
// asked this often through the pause after a file, an ask reaches it (its
// percentage shown, its Cancel seen) every serving interval.
constexpr double kPauseAskSeconds = ui::kServeInterval / ui::kAsksPerLook;

struct Pending {
    std::string from, to;
    long long bytes = 0;
};

// The files of one kind that this copy takes, with their sizes.
std::vector<Pending> pendingFiles(const std::string& sourceBase, const std::string& targetBase, const CopyKind& kind,
                                  bool newProject) {
    std::vector<Pending> files;
    for (int i = 0; i < kind.count; ++i) {
        Pending p{kd::numberedFile(sourceBase, i, kind.ext), kd::numberedFile(targetBase, i, kind.ext), 0};
        if (fileio::FileExists(p.from, &p.bytes) && (newProject || !fileio::FileExists(p.to)))
            files.push_back(std::move(p));
    }
    return files;
}

// The kind's bytes copied as a percentage; a kind of empty files counts files.
int percentOf(long long done, long long total, size_t filesDone, size_t files) {
    if (total > 0) return static_cast<int>(std::min<long long>(100, 100 * done / total));
    return files ? static_cast<int>(100 * filesDone / files) : 100;
}

// The pause after a copied file, the windows painted meanwhile; false once
// the user cancelled.
bool pauseAsking(Progress& progress, int percent) {
    const double end = clk::Timer() + kCopyPauseSeconds;
    if (progress.update(percent)) return false;
    // Below a microsecond the pause is over: no clock sleeps for less.
    for (double left = kCopyPauseSeconds; left >= 1e-6; left = end - clk::Timer()) {
        ui::DelayServingEvents(std::min(left, kPauseAskSeconds));
        if (progress.update(percent)) return false;
    }
    return true;
}

}  // namespace

bool copyProjectFiles(const std::string& sourceBase, const std::string& targetBase, const std::vector<CopyKind>& plan,
                      const std::array<bool, 5>& checked, bool newProject, Progress& progress, CopyOutcome& outcome) {
    for (const CopyKind& kind : plan) {
        if (kind.item >= 0 && !checked[static_cast<size_t>(kind.item)]) continue;
        const std::vector<Pending> files = pendingFiles(sourceBase, targetBase, kind, newProject);
        long long total = 0;
        for (const Pending& f : files) total += f.bytes;
        progress.open(std::string(kind.title), "Percent exported", "Cancel");
        long long done = 0;
        for (size_t i = 0; i < files.size(); ++i) {
            const int copied = fileio::CopyFile(files[i].from, files[i].to, [&](long long bytes) {
                return !progress.update(percentOf(done + bytes, total, i, files.size()));
            });
            if (copied == fileio::kCopyStopped) {
                outcome.cancelled = true;
                return false;
            }
            if (copied != 0) {
                outcome.failure = writer::lastFailureOf(files[i].to);
                progress.close();
                return false;
            }
            outcome.written.push_back(files[i].to);
            done += files[i].bytes;
            if (!pauseAsking(progress, percentOf(done, total, i + 1, files.size()))) {
                outcome.cancelled = true;
                return false;
            }
        }
        if (progress.update(100)) {
            outcome.cancelled = true;
            return false;
        }
        progress.close();
    }
    return true;
}

}  // namespace viewer
