#include "gui/ui_thread.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace gui::detail {

std::thread::id uiThread;

void offUiThread(const char* function) {
    std::fprintf(stderr, "%s called on a thread other than the UI thread\n", function);
    std::fflush(stderr);
    std::abort();
}

}  // namespace gui::detail

namespace {
// Runs inside the QApplication's constructor, on its thread.
void noteUiThread() { gui::detail::uiThread = std::this_thread::get_id(); }
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(noteUiThread)
