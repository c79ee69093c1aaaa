/*
 * Runs each scheduled function on a detached thread of its own and keeps, under one mutex, a map
 * from each ID to the Job that thread fills in. The map and the thread share the Job, so releasing
 * an ID only drops the map's reference and the thread still writes its result. A running count
 * rises before a thread starts and falls when its function returns.
 */
#include "platform/threads/thread_pool.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/threads/ui_thread.h"

namespace threads {
namespace {

struct Job {
    std::atomic<bool> finished{false};
    int result = 0;  // written before finished is set
};

// Never destroyed: a function still running when the program exits must find
// its bookkeeping in place.
struct Pool {
    std::mutex mutex;
    std::map<int, std::shared_ptr<Job>> jobs;
    int nextId = 1;
    std::atomic<int> running{0};
};

Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

std::shared_ptr<Job> find(int id) {
    auto& p = pool();
    std::lock_guard lock(p.mutex);
    auto it = p.jobs.find(id);
    return it == p.jobs.end() ? nullptr : it->second;
}

}  // namespace

int CmtScheduleThreadPoolFunction(ThreadFunction fn, int* id) {
    auto& p = pool();
    auto job = std::make_shared<Job>();
    int newId;
    {
        std::lock_guard lock(p.mutex);
        newId = p.nextId++;
        p.jobs[newId] = job;
    }
    if (id) *id = newId;
    // Counted before the thread exists, so the function already counts as running when scheduling
    // returns; a failed start undoes both the count and the ID.
    p.running.fetch_add(1);
    try {
        std::thread([job, fn = std::move(fn)] {
            int r = fn ? fn() : 0;
            job->result = r;
            job->finished.store(true);
            pool().running.fetch_sub(1);
            // Called after finished is set, so a waiter woken here sees it true.
            wakeUiWaiters();
        }).detach();
    } catch (const std::system_error&) {
        p.running.fetch_sub(1);
        std::lock_guard lock(p.mutex);
        p.jobs.erase(newId);
        if (id) *id = 0;
        return POOL_ERR_START;
    }
    return POOL_OK;
}

int CmtScheduleThreadPoolFunction(int (*fn)(void*), void* data, int* id) {
    return CmtScheduleThreadPoolFunction([fn, data] { return fn ? fn(data) : 0; }, id);
}

int CmtWaitForThreadPoolFunctionCompletion(int id) {
    // find hands out a reference of its own, so a release during the wait leaves the Job alive.
    auto job = find(id);
    if (!job) return POOL_ERR_UNKNOWN_ID;
    waitServingUi([&] { return job->finished.load(); });
    return POOL_OK;
}

int CmtReleaseThreadPoolFunctionID(int id) {
    auto& p = pool();
    std::lock_guard lock(p.mutex);
    return p.jobs.erase(id) ? POOL_OK : POOL_ERR_UNKNOWN_ID;
}

int CmtGetThreadPoolFunctionReturnValue(int id, int& value) {
    auto job = find(id);
    // An unfinished function gives the same error as an unknown ID.
    if (!job || !job->finished.load()) return POOL_ERR_UNKNOWN_ID;
    value = job->result;
    return POOL_OK;
}

int runningThreadPoolFunctions() { return pool().running.load(); }

}  // namespace threads
