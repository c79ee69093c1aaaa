#pragma once
// Brings files to the disk on a thread of its own, in the order they were
// handed over, so a recording never waits for the disk: a sync can take
// milliseconds, and at full speed a recording closes hundreds of event files
// in a second.
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "writer/write_failure.h"

namespace writer {

class BackgroundSync {
public:
    BackgroundSync() = default;
    // Finishes what was handed over before it returns.
    ~BackgroundSync();
    BackgroundSync(const BackgroundSync&) = delete;
    BackgroundSync& operator=(const BackgroundSync&) = delete;

    // Files and folders to sync, each after those before it.
    void submit(const std::vector<std::string>& paths);
    // Returns once everything handed over so far is on the disk, or could
    // not be brought there.
    void drain();
    // The first sync that failed since the last call, once; a file removed
    // before its sync (a discarded project) is no failure.
    std::optional<WriteFailure> takeFailure();

private:
    void run();
    void syncBatch(const std::vector<std::string>& batch);
    void syncEach(const std::vector<std::string>& batch);

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable idle_;
    std::vector<std::string> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    std::optional<WriteFailure> failure_;
    std::thread thread_;
};

// The paths in the order of their last mention, each once: a file handed over
// again while it waited is synced once, after what its later mention follows.
std::vector<std::string> syncOrder(const std::vector<std::string>& paths);

}  // namespace writer
