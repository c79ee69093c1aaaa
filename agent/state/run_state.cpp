/*
 * Keeps the single RunState and a mutex for the hand-over between the worker's restart and the
 * user's stop. beginRestart and askStop check and set under that lock, so no restart begins after
 * a stop is asked. endRestart wakes the user-interface waiters after releasing the lock.
 */
#include "agent/state/run_state.h"

#include <mutex>

#include "platform/threads/ui_thread.h"

namespace agent {
namespace {

std::mutex& handOver() {
    static std::mutex m;
    return m;
}

}  // namespace

RunState& runState() {
    static RunState state;
    return state;
}

bool beginRestart() {
    RunState& run = runState();
    std::lock_guard lock(handOver());
    if (!run.RVTstatus || run.restartCancel) return false;
    ++run.restarting;
    return true;
}

void endRestart() {
    {
        std::lock_guard lock(handOver());
        --runState().restarting;
    }
    threads::wakeUiWaiters();
}

bool askStop() {
    RunState& run = runState();
    std::lock_guard lock(handOver());
    run.restartCancel = 1;
    return run.restarting > 0;
}

void allowRestarts() {
    std::lock_guard lock(handOver());
    runState().restartCancel = 0;
}

}  // namespace agent
