#pragma once
// The user-interface thread and the work handed to it. Popups raised on a
// worker are posted here and block their caller until the UI thread has run
// them; every wait the UI thread makes keeps serving such work, so a worker
// waiting for the UI and the UI waiting for that worker can never deadlock.
#include <functional>
#include <thread>

namespace threads {

// Declares the calling thread the UI thread (the headless event loop and the
// Qt front end do this). Until a UI thread is declared, work runs at once on
// the thread that asks for it.
void setUiThread();
// Gives the role up; work still queued is run first, on the calling thread.
void clearUiThread();
bool hasUiThread();
bool onUiThread();

// Runs fn on the UI thread and returns when it has run. Runs it directly on
// the UI thread itself or when there is no UI thread.
void runOnUiThread(const std::function<void()>& fn);

// Queues fn for the UI thread and returns at once; without a UI thread, or
// on it, fn runs at once.
void postToUiThread(const std::function<void()>& fn);

// Runs the work queued so far; call on the UI thread. Returns how many ran.
int serveUiQueue();

// On the UI thread: serves queued work until done() is true. Elsewhere: just
// waits for done(). done() is checked whenever wakeUiWaiters() is called, so
// whoever makes it true must call wakeUiWaiters() afterwards.
void waitServingUi(const std::function<bool()>& done);
void wakeUiWaiters();

// A wait on the UI thread that takes long keeps the front end alive: on the
// UI thread, serves the queued work and, at most once per kUiIdleIntervalMs of
// wall time, calls the idle hook (a front end with its own event loop paints
// its windows there). Elsewhere it does nothing. waitServingUi calls it too.
inline constexpr int kUiIdleIntervalMs = 30;
void keepUiServed();
void setUiIdleHook(std::function<void()> hook);

// Called (on the posting thread) whenever work is queued, so that a front end
// with its own event loop can schedule serveUiQueue() on its thread.
void setUiWakeHook(std::function<void()> hook);

// Declares the calling thread the UI thread for the scope's life.
class ScopedUiThread {
public:
    ScopedUiThread() { setUiThread(); }
    ~ScopedUiThread() { clearUiThread(); }
    ScopedUiThread(const ScopedUiThread&) = delete;
    ScopedUiThread& operator=(const ScopedUiThread&) = delete;
};

}  // namespace threads
