#include "platform/ui/host.h"

#include <atomic>

#include "platform/threads/ui_thread.h"
#include "platform/ui/scripted_host.h"

namespace ui {
namespace {

std::atomic<Host*> installed{nullptr};

Host& defaultHost() {
    static ScriptedHost h(CallHistory::PopupsOnly);
    return h;
}

}  // namespace

void Host::runEventLoop(const std::function<bool()>& done) { threads::waitServingUi(done); }

Host& host() {
    Host* h = installed.load();
    return h ? *h : defaultHost();
}

void setHost(Host* h) { installed.store(h); }

ScopedHost::ScopedHost(Host& h) : previous_(installed.exchange(&h)) {}

ScopedHost::~ScopedHost() { installed.store(previous_); }

}  // namespace ui
