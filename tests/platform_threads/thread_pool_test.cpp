/*
 * Exercises the thread pool's ID-based calls to schedule a function, wait for it, read its return
 * value and release it. It also covers the UI-thread role: work a worker hands to the UI thread,
 * work that runs at once without a UI thread or on the UI thread itself, and waits on the UI
 * thread that keep serving that work and calling the idle hook. ScopedUiThread holds the role for
 * its scope. The idle and wake hooks are process-wide, so each test that sets one clears it before
 * it ends.
 */
#include "platform/threads/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/threads/ui_thread.h"

using namespace threads;

namespace {

// If the pool ran the two functions one after the other, the first would spin for ever. IDs come
// back positive and distinct, and the return value is read before the ID is released.
TEST(ThreadPool, TwoFunctionsRunAtOnce) {
    // Each waits for the other to have started: only concurrent threads finish.
    std::atomic<int> started{0};
    auto meet = [&] {
        started.fetch_add(1);
        while (started.load() < 2) std::this_thread::yield();
        return 7;
    };
    int a = 0, b = 0;
    ASSERT_EQ(CmtScheduleThreadPoolFunction(meet, &a), POOL_OK);
    ASSERT_EQ(CmtScheduleThreadPoolFunction(meet, &b), POOL_OK);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(a), POOL_OK);
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(b), POOL_OK);
    int value = 0;
    EXPECT_EQ(CmtGetThreadPoolFunctionReturnValue(a, value), POOL_OK);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(a), POOL_OK) << "a finished function waits at once";
    EXPECT_EQ(CmtReleaseThreadPoolFunctionID(a), POOL_OK);
    EXPECT_EQ(CmtReleaseThreadPoolFunctionID(b), POOL_OK);
}

// 0 is never a valid ID. After a release, the ID is unknown to both wait and release, so a second
// release reports an error instead of acting.
TEST(ThreadPool, UnknownAndReleasedIdsAreSafe) {
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(0), POOL_ERR_UNKNOWN_ID);
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(999999), POOL_ERR_UNKNOWN_ID);
    EXPECT_EQ(CmtReleaseThreadPoolFunctionID(999999), POOL_ERR_UNKNOWN_ID);
    int id = 0;
    ASSERT_EQ(CmtScheduleThreadPoolFunction([] { return 0; }, &id), POOL_OK);
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(id), POOL_OK);
    EXPECT_EQ(CmtReleaseThreadPoolFunctionID(id), POOL_OK);
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(id), POOL_ERR_UNKNOWN_ID);
    EXPECT_EQ(CmtReleaseThreadPoolFunctionID(id), POOL_ERR_UNKNOWN_ID);
}

// The function may start before the schedule call has stored id, so it waits on the condition
// variable until the test thread says the ID is there. After the function releases its own ID
// while still running, a wait on that ID reports it as unknown.
TEST(ThreadPool, AFunctionMayReleaseItsOwnId) {
    std::mutex m;
    std::condition_variable cv;
    int id = 0;
    bool haveId = false, released = false;
    int status = 1;
    ASSERT_EQ(CmtScheduleThreadPoolFunction(
                  [&] {
                      std::unique_lock lock(m);
                      cv.wait(lock, [&] { return haveId; });
                      status = CmtReleaseThreadPoolFunctionID(id);
                      released = true;
                      cv.notify_all();
                      return 0;
                  },
                  &id),
              POOL_OK);
    std::unique_lock lock(m);
    // haveId and released are only written while m is held, and the predicates of both waits read
    // them under m.
    haveId = true;
    cv.notify_all();
    cv.wait(lock, [&] { return released; });
    EXPECT_EQ(status, POOL_OK);
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(id), POOL_ERR_UNKNOWN_ID);
}

// The overload that takes a data pointer passes it to the function, which raises 41 to 42 and
// returns it as the function's value.
TEST(ThreadPool, CStyleFunctionGetsItsData) {
    int data = 41;
    int id = 0;
    ASSERT_EQ(CmtScheduleThreadPoolFunction([](void* d) { return ++*static_cast<int*>(d); }, &data, &id), POOL_OK);
    CmtWaitForThreadPoolFunctionCompletion(id);
    int value = 0;
    CmtGetThreadPoolFunctionReturnValue(id, value);
    EXPECT_EQ(value, 42);
    CmtReleaseThreadPoolFunctionID(id);
}

// The test thread is the UI thread, and its wait for the worker serves the three jobs the worker
// hands over. So ranOn ends up as the test thread's ID and not the worker's.
TEST(ThreadPool, TheUiThreadWaitServesWorkHandedToIt) {
    ScopedUiThread ui;
    const auto uiId = std::this_thread::get_id();
    std::thread::id ranOn;
    int id = 0;
    ASSERT_EQ(CmtScheduleThreadPoolFunction(
                  [&] {
                      for (int i = 0; i < 3; ++i) runOnUiThread([&] { ranOn = std::this_thread::get_id(); });
                      return 0;
                  },
                  &id),
              POOL_OK);
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(id), POOL_OK);
    EXPECT_EQ(ranOn, uiId);
    CmtReleaseThreadPoolFunctionID(id);
}

// Without a UI thread, and on the UI thread itself, runOnUiThread runs the work inline. Nothing is
// queued, so serveUiQueue serves 0 jobs.
TEST(UiThread, WorkRunsAtOnceWithoutAUiThreadAndOnTheUiThreadItself) {
    EXPECT_FALSE(hasUiThread());
    int ran = 0;
    runOnUiThread([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    ScopedUiThread ui;
    EXPECT_TRUE(onUiThread());
    runOnUiThread([&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(serveUiQueue(), 0);
}

// The wake hook signals that the worker's job is queued. The scope then ends while the job is
// still waiting, and giving up the role runs it, so the worker can return and ran is 1. The hook
// is cleared before the scope ends because it captures queued.
TEST(UiThread, GivingUpTheRoleRunsWorkStillWaiting) {
    std::atomic<bool> queued{false};
    int ran = 0;
    std::thread worker;
    {
        ScopedUiThread ui;
        setUiWakeHook([&] { queued = true; });
        worker = std::thread([&] { runOnUiThread([&] { ++ran; }); });
        while (!queued.load()) std::this_thread::yield();
        setUiWakeHook(nullptr);
    }
    worker.join();
    EXPECT_EQ(ran, 1);
}

}  // namespace

namespace {

// Counts the idle hook's calls for the test's life.
struct CountedIdleHook {
    // calls counts the hook's runs, inside is true while one is in progress, and extra is optional
    // work done within each run.
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    std::function<void()> extra;
    CountedIdleHook() {
        setUiIdleHook([this] {
            inside = true;
            ++calls;
            if (extra) extra();
            inside = false;
        });
    }
    // Clearing the hook keeps the process-wide hook from calling this object after it is
    // destroyed.
    ~CountedIdleHook() { setUiIdleHook(nullptr); }
};

// A worker that ends only once the window has been painted: the UI thread's
// wait must call the hook while it waits, or the test never ends.
TEST(UiThread, AWaitOnTheUiThreadKeepsTheWindowPainting) {
    ScopedUiThread ui;
    CountedIdleHook hook;
    int id = 0;
    ASSERT_EQ(CmtScheduleThreadPoolFunction(
                  [&] {
                      while (hook.calls.load() < 2) std::this_thread::yield();
                      return 0;
                  },
                  &id),
              POOL_OK);
    EXPECT_EQ(CmtWaitForThreadPoolFunctionCompletion(id), POOL_OK);
    CmtReleaseThreadPoolFunctionID(id);
}

// keepUiServed calls the hook neither when there is no UI thread nor from another thread. The
// sleep of kUiIdleIntervalMs before the last call lets the hook run once. The hook's extra then
// spins on keepUiServed, which serves the worker's job but does not call the hook again, so calls
// stays at 1.
TEST(UiThread, TheIdleHookRunsOnlyOnTheUiThreadAndNeverInsideItself) {
    CountedIdleHook hook;
    keepUiServed();
    EXPECT_EQ(hook.calls.load(), 0) << "no UI thread";
    ScopedUiThread ui;
    std::thread([] { keepUiServed(); }).join();
    EXPECT_EQ(hook.calls.load(), 0) << "called on another thread";
    // A wait inside the hook (a paint that waits on a worker) still serves
    // the queue but does not paint again.
    int served = 0;
    hook.extra = [&] {
        std::thread worker([&] { runOnUiThread([&] { ++served; }); });
        while (served == 0) keepUiServed();
        worker.join();
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(kUiIdleIntervalMs));
    keepUiServed();
    EXPECT_EQ(hook.calls.load(), 1);
    EXPECT_EQ(served, 1);
}

}  // namespace
