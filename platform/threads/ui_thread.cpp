#include "platform/threads/ui_thread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace threads {
namespace {

struct Job {
    std::function<void()> fn;
    bool done = false;
};

struct UiQueue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::shared_ptr<Job>> jobs;
    std::thread::id owner;
    bool hasOwner = false;
    std::function<void()> wakeHook;
    std::function<void()> idleHook;
};

// Never destroyed: a detached worker may still post or wake while the program exits.
UiQueue& queue() {
    static UiQueue* q = new UiQueue;
    return *q;
}

std::shared_ptr<Job> takeJob() {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    if (q.jobs.empty()) return nullptr;
    auto job = q.jobs.front();
    q.jobs.pop_front();
    return job;
}

void finish(const std::shared_ptr<Job>& job) {
    job->fn();
    auto& q = queue();
    {
        std::lock_guard lock(q.mutex);
        job->done = true;
    }
    q.changed.notify_all();
}

// Queues fn for the UI thread and wakes it; runs fn at once, returning
// nullptr, when there is no UI thread or this is it. Only a call that goes
// to the UI thread copies fn: a preparation polls its progress dialog on the
// UI thread at every record.
std::shared_ptr<Job> enqueue(const std::function<void()>& fn) {
    auto& q = queue();
    std::shared_ptr<Job> job;
    std::function<void()> hook;
    {
        std::unique_lock lock(q.mutex);
        if (!q.hasOwner || q.owner == std::this_thread::get_id()) {
            lock.unlock();
            fn();
            return nullptr;
        }
        job = std::make_shared<Job>();
        job->fn = fn;
        q.jobs.push_back(job);
        hook = q.wakeHook;
    }
    q.changed.notify_all();
    if (hook) hook();
    return job;
}

}  // namespace

void setUiThread() {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    q.owner = std::this_thread::get_id();
    q.hasOwner = true;
}

void clearUiThread() {
    {
        auto& q = queue();
        std::lock_guard lock(q.mutex);
        q.hasOwner = false;
    }
    queue().changed.notify_all();
    serveUiQueue();
}

bool hasUiThread() {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    return q.hasOwner;
}

bool onUiThread() {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    return q.hasOwner && q.owner == std::this_thread::get_id();
}

void runOnUiThread(const std::function<void()>& fn) {
    const std::shared_ptr<Job> job = enqueue(fn);
    if (!job) return;
    auto& q = queue();
    std::unique_lock lock(q.mutex);
    // The UI thread may give up its role while we wait; then we run it here.
    q.changed.wait(lock, [&] { return job->done || !q.hasOwner; });
    if (job->done) return;
    for (auto it = q.jobs.begin(); it != q.jobs.end(); ++it) {
        if (*it == job) {
            q.jobs.erase(it);
            lock.unlock();
            fn();
            return;
        }
    }
    // Someone else has taken it and is running it now.
    q.changed.wait(lock, [&] { return job->done; });
}

void postToUiThread(const std::function<void()>& fn) { enqueue(fn); }

int serveUiQueue() {
    int count = 0;
    while (auto job = takeJob()) {
        finish(job);
        ++count;
    }
    return count;
}

void keepUiServed() {
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point lastIdle{};
    thread_local bool inHook = false;
    if (!onUiThread()) return;
    serveUiQueue();
    // A wait inside the hook serves the queue, but never calls the hook again.
    if (inHook) return;
    const auto now = Clock::now();
    if (now - lastIdle < std::chrono::milliseconds(kUiIdleIntervalMs)) return;
    lastIdle = now;
    std::function<void()> hook;
    {
        auto& q = queue();
        std::lock_guard lock(q.mutex);
        hook = q.idleHook;
    }
    if (!hook) return;
    inHook = true;
    hook();
    inHook = false;
}

void waitServingUi(const std::function<bool()>& done) {
    auto& q = queue();
    if (!onUiThread()) {
        std::unique_lock lock(q.mutex);
        q.changed.wait(lock, [&] { return done(); });
        return;
    }
    for (;;) {
        keepUiServed();
        std::unique_lock lock(q.mutex);
        // With an idle hook the wait wakes in time for its next call.
        const auto idle = std::chrono::milliseconds(kUiIdleIntervalMs);
        if (q.idleHook)
            q.changed.wait_for(lock, idle, [&] { return done() || !q.jobs.empty(); });
        else
            q.changed.wait(lock, [&] { return done() || !q.jobs.empty(); });
        if (done() && q.jobs.empty()) return;
    }
}

void wakeUiWaiters() {
    auto& q = queue();
    { std::lock_guard lock(q.mutex); }
    q.changed.notify_all();
}

void setUiIdleHook(std::function<void()> hook) {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    q.idleHook = std::move(hook);
}

void setUiWakeHook(std::function<void()> hook) {
    auto& q = queue();
    std::lock_guard lock(q.mutex);
    q.wakeHook = std::move(hook);
}

}  // namespace threads
