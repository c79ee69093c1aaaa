#include "platform/ui/progress.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/threads/ui_thread.h"
#include "platform/ui/host.h"
#include "platform/ui/status.h"

namespace ui {
namespace {

struct Dialog {
    bool hasCancel = false;
    bool cancelled = false;
};

struct Dialogs {
    std::mutex mutex;
    std::map<int, Dialog> open;
    int next = 1;
};

Dialogs& dialogs() {
    static Dialogs d;
    return d;
}

// Asks the host and keeps a press sticky.
int step(int dialog, int percent, bool poll) {
    bool hasCancel;
    {
        auto& d = dialogs();
        std::lock_guard lock(d.mutex);
        auto it = d.open.find(dialog);
        if (it == d.open.end()) return UIE_BAD_HANDLE;
        hasCancel = it->second.hasCancel;
    }
    // One reference captured keeps the call free of allocations: a
    // preparation asks at every record.
    struct Ask {
        int dialog, percent;
        bool poll, pressed;
    } ask{dialog, percent, poll, false};
    threads::runOnUiThread([&ask] {
        ask.pressed = ask.poll ? host().progressPoll(ask.dialog) : host().progressUpdate(ask.dialog, ask.percent);
    });
    auto& d = dialogs();
    std::lock_guard lock(d.mutex);
    auto it = d.open.find(dialog);
    if (it == d.open.end()) return UIE_BAD_HANDLE;
    if (ask.pressed && hasCancel) it->second.cancelled = true;
    return it->second.cancelled ? 1 : 0;
}

}  // namespace

int CreateProgressDialog(const std::string& title, const std::string& indicatorLabel, int modal, int markerStyle,
                         const std::string& cancelText) {
    int id;
    {
        auto& d = dialogs();
        std::lock_guard lock(d.mutex);
        id = d.next++;
        d.open[id] = {!cancelText.empty(), false};
    }
    ProgressRequest request{title, indicatorLabel, cancelText, modal != 0, markerStyle};
    threads::runOnUiThread([&] { host().progressCreate(id, request); });
    return id;
}

int UpdateProgressDialog(int dialog, int percent, int) { return step(dialog, std::clamp(percent, 0, 100), false); }

int PollProgressDialog(int dialog) { return step(dialog, 0, true); }

int DiscardProgressDialog(int dialog) {
    {
        auto& d = dialogs();
        std::lock_guard lock(d.mutex);
        if (!d.open.erase(dialog)) return UIE_BAD_HANDLE;
    }
    threads::runOnUiThread([&] { host().progressDiscard(dialog); });
    return UIE_NO_ERROR;
}

}  // namespace ui
