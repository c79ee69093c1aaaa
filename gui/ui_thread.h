#pragma once
// Qt objects live on the thread that made the QApplication. Every function
// of the front end that touches one starts with requireUiThread(): called
// from any other thread it stops the program at once, naming the function,
// instead of corrupting Qt's state for a crash much later.
#include <source_location>
#include <thread>

namespace gui {
namespace detail {
// The thread that made the QApplication (set as Qt starts up).
extern std::thread::id uiThread;
[[noreturn]] void offUiThread(const char* function);
}  // namespace detail

inline void requireUiThread(const std::source_location& where = std::source_location::current()) {
    if (std::this_thread::get_id() != detail::uiThread) detail::offUiThread(where.function_name());
}

}  // namespace gui
