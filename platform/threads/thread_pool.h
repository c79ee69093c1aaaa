#pragma once
// The default thread pool: each scheduled function runs on a thread of its
// own (any number run at once). A wait made on the UI thread keeps serving the
// work that workers hand to the UI thread (popups), so it cannot deadlock.
#include <functional>

namespace threads {

using ThreadFunction = std::function<int()>;

constexpr int POOL_OK = 0;
constexpr int POOL_ERR_UNKNOWN_ID = -1;  // never scheduled, or released
constexpr int POOL_ERR_START = -2;       // the thread could not be started

// Starts fn; *id (if given) gets an ID > 0 that stays valid until released.
int CmtScheduleThreadPoolFunction(ThreadFunction fn, int* id);
// C-style form: fn(data).
int CmtScheduleThreadPoolFunction(int (*fn)(void*), void* data, int* id);

// Returns once the function has returned; at once for a finished function.
// A released or unknown ID returns POOL_ERR_UNKNOWN_ID at once.
int CmtWaitForThreadPoolFunctionCompletion(int id);

// Forgets the ID; the function itself may call this. A running function
// runs on to its end.
int CmtReleaseThreadPoolFunctionID(int id);

// The function's return value once it has finished.
int CmtGetThreadPoolFunctionReturnValue(int id, int& value);

// Functions scheduled and not yet returned (for shutdown and tests).
int runningThreadPoolFunctions();

}  // namespace threads
