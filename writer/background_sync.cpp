#include "writer/background_sync.h"

#include <unordered_set>
#include <utility>

#include "platform/fileio/fileio.h"

namespace writer {
namespace {

constexpr size_t kOneSyncEachUpTo = 16;

}  // namespace

// Past a few files one sync of their file system costs less than one sync
// each, and leaves the whole round on the disk at once.
void BackgroundSync::syncBatch(const std::vector<std::string>& batch) {
    if (batch.size() <= kOneSyncEachUpTo || fileio::SyncFileSystemOf(batch) != 0) syncEach(batch);
}

// A file removed meanwhile (a discarded project) has nothing left to keep.
void BackgroundSync::syncEach(const std::vector<std::string>& batch) {
    for (const std::string& path : batch) {
        if (fileio::SyncPath(path) == 0 || fileio::GetFmtIOError() == fileio::kFileNotFound) continue;
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = lastFailureOf(path);
    }
}

std::optional<WriteFailure> BackgroundSync::takeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

std::vector<std::string> syncOrder(const std::vector<std::string>& paths) {
    std::vector<std::string> order;
    std::unordered_set<std::string> seen;
    for (auto it = paths.rbegin(); it != paths.rend(); ++it)
        if (seen.insert(*it).second) order.push_back(*it);
    return {order.rbegin(), order.rend()};
}

BackgroundSync::~BackgroundSync() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void BackgroundSync::submit(const std::vector<std::string>& paths) {
    if (paths.empty()) return;
    {
        std::lock_guard lock(mutex_);
        pending_.insert(pending_.end(), paths.begin(), paths.end());
        // Started by the first sync, so a writer that never syncs (a generator
        // on its own clock) runs no thread, and a forked child gets its own.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    work_.notify_one();
}

void BackgroundSync::drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
}

void BackgroundSync::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;
        const std::vector<std::string> batch = syncOrder(pending_);
        pending_.clear();
        busy_ = true;
        lock.unlock();
        syncBatch(batch);
        lock.lock();
        busy_ = false;
        if (pending_.empty()) idle_.notify_all();
    }
}

}  // namespace writer
