/*
 * Holds the installed host in an atomic pointer and falls back to the unattended host while it is
 * null. The first install also hooks the UI thread's idle waits to keepPainting of whichever host
 * is current when the hook runs.
 */
#include "platform/ui/host.h"

#include <atomic>
#include <mutex>

#include "platform/threads/ui_thread.h"
#include "platform/ui/unattended_host.h"

namespace ui {
namespace {

std::atomic<Host*> installed{nullptr};

// The UI thread's long waits paint through whichever host is installed.
void hookIdle() {
    static std::once_flag once;
    std::call_once(once, [] { threads::setUiIdleHook([] { host().keepPainting(); }); });
}

}  // namespace

void Host::runEventLoop(const std::function<bool()>& done) { threads::waitServingUi(done); }

Host& host() {
    Host* h = installed.load();
    return h ? *h : unattendedHost();
}

void setHost(Host* h) {
    hookIdle();
    installed.store(h);
}

// exchange reads the previous host and installs the new one in one step; because the destructor
// puts back exactly that host, nested scopes must end in reverse order.
ScopedHost::ScopedHost(Host& h) : previous_(installed.exchange(&h)) { hookIdle(); }

ScopedHost::~ScopedHost() { installed.store(previous_); }

}  // namespace ui
