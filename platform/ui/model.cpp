/*
 * Holds the one model and Txn, the scoped lock that every operation holds. While a notifier is
 * set, Txn::changed queues Change records. The destructor of the Txn that queued into an empty
 * queue copies the notifier, releases the lock and only then calls it, so the notifier may call
 * takeChanges or any other operation. The public accessors return copies made under the lock.
 */
#include "platform/ui/model.h"

#include "platform/ui/status.h"

namespace ui::detail {

// Never destroyed: a worker still running at exit may touch the model.
Model& model() {
    static Model* m = new Model;
    return *m;
}

Txn::Txn() : m(model()), lock_(model().mutex) {}

Txn::~Txn() {
    // The notifier is copied while the lock is held and called after the unlock, so a notifier
    // that reenters does not deadlock.
    std::function<void()> notify;
    if (m.notifyPending) {
        m.notifyPending = false;
        notify = m.notifier;
    }
    lock_.unlock();
    if (notify) notify();
}

Panel* Txn::panel(int handle) {
    auto it = m.panels.find(handle);
    return it == m.panels.end() ? nullptr : &it->second;
}

Control* Txn::control(int panelHandle, int ctrl, int& status) {
    Panel* p = panel(panelHandle);
    if (!p) {
        status = UIE_BAD_HANDLE;
        return nullptr;
    }
    auto it = p->controls.find(ctrl);
    if (it == p->controls.end()) {
        status = UIE_NO_SUCH_CONTROL;
        return nullptr;
    }
    status = UIE_NO_ERROR;
    return &it->second;
}

MenuBar* Txn::menuBar(int handle) {
    auto it = m.menuBars.find(handle);
    return it == m.menuBars.end() ? nullptr : &it->second;
}

MenuItem* Txn::menuItem(MenuBar& bar, int id) {
    for (auto& i : bar.items)
        if (i.id == id) return &i;
    return nullptr;
}

// Without a notifier, changes are dropped rather than queued.
void Txn::changed(ChangeKind kind, int handle, int control) {
    if (!m.notifier) return;
    // Only the first change into an empty queue requests a notify, so three changes before
    // takeChanges give one notify.
    if (m.changes.empty()) m.notifyPending = true;
    m.changes.push_back({kind, handle, control});
}

bool isList(CtrlKind k) { return k == CtrlKind::Ring || k == CtrlKind::ListBox || k == CtrlKind::Checklist; }

bool isNumeric(CtrlKind k) {
    return k == CtrlKind::Numeric || k == CtrlKind::Toggle || k == CtrlKind::BinarySwitch || k == CtrlKind::Led ||
           k == CtrlKind::Slider;
}

bool hasStringValue(const Control& c) {
    return c.kind == CtrlKind::String || c.kind == CtrlKind::TextMessage ||
           (c.kind == CtrlKind::Numeric && c.type == DataType::String);
}

}  // namespace ui::detail

namespace ui {

void setChangeNotifier(std::function<void()> notifier) {
    detail::Txn t;
    t.m.notifier = std::move(notifier);
    // Removing the notifier also discards changes that are still queued.
    if (!t.m.notifier) t.m.changes.clear();
}

std::vector<Change> takeChanges() {
    detail::Txn t;
    std::vector<Change> out;
    // Swapping leaves the queue empty, so the next change requests a notify again.
    out.swap(t.m.changes);
    return out;
}

std::vector<int> panelHandles() {
    detail::Txn t;
    std::vector<int> out;
    for (const auto& [h, p] : t.m.panels) out.push_back(h);
    return out;
}

std::vector<int> menuBarHandles() {
    detail::Txn t;
    std::vector<int> out;
    for (const auto& [h, b] : t.m.menuBars) out.push_back(h);
    return out;
}

std::vector<int> popupStack() {
    detail::Txn t;
    return t.m.popups;
}

std::optional<Panel> snapshotPanel(int panel) {
    detail::Txn t;
    // Returns a copy, which stays unchanged when the model changes later.
    if (auto* p = t.panel(panel)) return *p;
    return std::nullopt;
}

std::optional<Control> snapshotControl(int panel, int control) {
    detail::Txn t;
    int status;
    // The status from the lookup is dropped; an unknown panel and an unknown control both give
    // nullopt.
    if (auto* c = t.control(panel, control, status)) return *c;
    return std::nullopt;
}

std::optional<MenuBar> snapshotMenuBar(int menuBar) {
    detail::Txn t;
    if (auto* b = t.menuBar(menuBar)) return *b;
    return std::nullopt;
}

}  // namespace ui
