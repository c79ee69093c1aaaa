#include "platform/ui/progress.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "platform/threads/ui_thread.h"
#include "platform/threads/vector_state.h"
#include "platform/ui/event_pacer.h"
#include "platform/ui/host.h"
#include "platform/ui/status.h"

namespace ui {

struct ProgressDialogState {
    ProgressDialogState(int dialogId, bool cancel, PacerRule rule)
        : id(dialogId), hasCancel(cancel), asksPerLook(std::max(rule.asksPerLook, 1)), pacer(rule.interval) {}
    const int id;
    const bool hasCancel;
    const int asksPerLook;
    std::atomic<bool> open{true};
    std::atomic<bool> cancelled{false};
    // Counts every ask; the clock is looked at on every asksPerLook-th only.
    std::atomic<unsigned> asks{0};
    // The pacer and the host's asks, taken by the asks that look at the clock.
    std::mutex looking;
    EventPacer pacer;
};

namespace {

struct Dialogs {
    std::mutex mutex;
    std::map<int, std::shared_ptr<ProgressDialogState>> open;
    int next = 1;
};

Dialogs& dialogs() {
    static Dialogs d;
    return d;
}

std::shared_ptr<ProgressDialogState> find(int dialog) {
    auto& d = dialogs();
    std::lock_guard lock(d.mutex);
    auto it = d.open.find(dialog);
    return it == d.open.end() ? nullptr : it->second;
}

int answer(const ProgressDialogState& s) { return s.cancelled.load(std::memory_order_acquire) ? 1 : 0; }

// Asks the host when the pacer is due and keeps a press sticky.
int step(ProgressDialogState* s, int percent, bool poll) {
    if (!s || !s->open.load(std::memory_order_acquire)) return UIE_BAD_HANDLE;
    if (s->asks.fetch_add(1, std::memory_order_relaxed) % static_cast<unsigned>(s->asksPerLook) != 0) return answer(*s);
    std::lock_guard lock(s->looking);
    if (!s->pacer.due()) return answer(*s);
    // One reference captured keeps the call free of allocations.
    struct Ask {
        int dialog, percent;
        bool poll, pressed;
    } ask{s->id, percent, poll, false};
    threads::runOnUiThread([&ask] {
        ask.pressed = ask.poll ? host().progressPoll(ask.dialog) : host().progressUpdate(ask.dialog, ask.percent);
    });
    // The front end's event loop may leave the vector registers' upper
    // halves in use; the work that asked goes on without paying for it.
    threads::clearUpperVectorState();
    if (!s->open.load(std::memory_order_acquire)) return UIE_BAD_HANDLE;
    if (ask.pressed && s->hasCancel) s->cancelled.store(true, std::memory_order_release);
    return answer(*s);
}

}  // namespace

int CreateProgressDialog(const std::string& title, const std::string& indicatorLabel, int modal, int markerStyle,
                         const std::string& cancelText) {
    auto& d = dialogs();
    int id;
    {
        std::lock_guard lock(d.mutex);
        id = d.next++;
    }
    ProgressRequest request{title, indicatorLabel, cancelText, modal != 0, markerStyle};
    PacerRule rule;
    threads::runOnUiThread([&] {
        rule = host().progressPacing();
        host().progressCreate(id, request);
    });
    std::lock_guard lock(d.mutex);
    d.open[id] = std::make_shared<ProgressDialogState>(id, !cancelText.empty(), rule);
    return id;
}

int UpdateProgressDialog(int dialog, int percent, int) {
    return step(find(dialog).get(), std::clamp(percent, 0, 100), false);
}

int PollProgressDialog(int dialog) { return step(find(dialog).get(), 0, true); }

int DiscardProgressDialog(int dialog) {
    {
        auto& d = dialogs();
        std::lock_guard lock(d.mutex);
        auto it = d.open.find(dialog);
        if (it == d.open.end()) return UIE_BAD_HANDLE;
        it->second->open.store(false, std::memory_order_release);
        d.open.erase(it);
    }
    threads::runOnUiThread([&] { host().progressDiscard(dialog); });
    return UIE_NO_ERROR;
}

void PressProgressCancel(int dialog) {
    if (const auto s = find(dialog); s && s->hasCancel) s->cancelled.store(true, std::memory_order_release);
}

ProgressAsks::ProgressAsks(int dialog) : state_(find(dialog)) {}

int ProgressAsks::update(int percent) { return step(state_.get(), std::clamp(percent, 0, 100), false); }

int ProgressAsks::poll() { return step(state_.get(), 0, true); }

}  // namespace ui
