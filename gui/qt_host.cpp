/*
 * Mirrors each model panel as a PanelWindow and keeps the windows current. The model queues
 * changes and calls a notifier, from any thread; the host posts sync() to the GUI thread, which
 * drains the queue and batches refreshes. waitForCommit and runEventLoop run nested QEventLoops:
 * noteCommit or endWaits end a wait, and quitEventLoop ends the loops. While inputDepth_ is above
 * zero, user input is being handled, so windows and objects retired then are kept until the
 * outermost endInput.
 */
#include "gui/qt_host.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <algorithm>
#include <set>
#include <vector>

#include "gui/text.h"
#include "gui/ui_thread.h"
#include "platform/threads/ui_thread.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/panels.h"
#include "platform/ui/view.h"

namespace gui {

QtHost::QtHost() {
    requireUiThread();
    // The host claims the UI thread only if none is set, and remembers it so the destructor clears
    // only its own claim.
    if (!threads::hasUiThread()) {
        threads::setUiThread();
        declaredUiThread_ = true;
    }
    // The hook may run on any thread; a queued invocation on this object moves the queue's serving
    // onto the GUI thread.
    threads::setUiWakeHook([this] {
        QMetaObject::invokeMethod(
            this, [] { threads::serveUiQueue(); }, Qt::QueuedConnection);
    });
    // Several notifications can each queue a sync; since takeChanges drains the queue, a later
    // sync handles only what changed since.
    ui::setChangeNotifier([this] {
        QMetaObject::invokeMethod(
            this, [this] { sync(); }, Qt::QueuedConnection);
    });
    installed_ = std::make_unique<ui::ScopedHost>(*this);
    // Every existing panel gets a window before any is shown, and only panels the model marks
    // visible are shown.
    for (int panel : ui::panelHandles()) ensureWindow(panel);
    for (int panel : ui::panelHandles())
        if (auto p = ui::snapshotPanel(panel); p && p->visible) showPanel(panel);
    applyModality();
    applyPointer();
}

QtHost::~QtHost() {
    requireUiThread();
    // The host is uninstalled first, so the model stops calling it before the notifier, the hook
    // and the windows go away.
    installed_.reset();
    ui::setChangeNotifier(nullptr);
    threads::setUiWakeHook(nullptr);
    for (auto& [id, dialog] : progress_) dialog->hide();
    progress_.clear();
    retired_.clear();
    windows_.clear();
    // This pops the one override cursor applyPointer pushed, keeping push and restore balanced.
    if (waitCursorShown_) QApplication::restoreOverrideCursor();
    if (declaredUiThread_) threads::clearUiThread();
}

void QtHost::sync() {
    requireUiThread();
    // The active window is remembered only while no popup is up, so giveInputToTop can return the
    // keyboard to it once the popups are gone.
    if (!popupsUp_) belowPopups_ = QApplication::activeWindow();
    std::vector<ui::Change> changes = ui::takeChanges();
    std::set<int> wholePanels;
    std::set<std::pair<int, int>> controls;
    bool popups = false, pointer = false, menus = false, hidden = false;
    for (const ui::Change& ch : changes) {
        switch (ch.kind) {
        case ui::ChangeKind::PanelLoaded:
            ensureWindow(ch.handle);
            break;
        case ui::ChangeKind::PanelDiscarded:
            retireWindow(ch.handle);
            break;
        case ui::ChangeKind::PanelShown:
            showPanel(ch.handle);
            break;
        case ui::ChangeKind::PanelHidden:
            // Waits on the panel end with -1 before it hides, since a hidden panel can no longer
            // answer.
            endWaits(ch.handle);
            if (PanelWindow* w = window(ch.handle); w && w->isVisible()) {
                w->hide();
                hidden = true;
            }
            break;
        case ui::ChangeKind::PanelAttribute:
            wholePanels.insert(ch.handle);
            break;
        case ui::ChangeKind::PopupStack:
            popups = true;
            break;
        case ui::ChangeKind::MenuBarLoaded:
        case ui::ChangeKind::MenuBarDiscarded:
        case ui::ChangeKind::MenuItem:
            menus = true;
            break;
        case ui::ChangeKind::Pointer:
            pointer = true;
            break;
        default:
            // A change with control 0 concerns the whole panel.
            if (ch.control == 0)
                wholePanels.insert(ch.handle);
            else
                controls.insert({ch.handle, ch.control});
            break;
        }
    }
    // Each panel in the set is refreshed once, however many changes named it.
    for (int panel : wholePanels)
        if (PanelWindow* w = window(panel)) w->refreshAll();
    // The controls come ordered by panel: each panel's are refreshed together.
    for (auto it = controls.begin(); it != controls.end();) {
        const int panel = it->first;
        std::vector<int> ofPanel;
        // The set orders pairs by panel, then control, so {(2,5),(2,7),(3,1)} gives
        // refreshControls(2,{5,7}) and then refreshControls(3,{1}).
        for (; it != controls.end() && it->first == panel; ++it) ofPanel.push_back(it->second);
        // A panel already refreshed whole skips its control refreshes.
        if (PanelWindow* w = window(panel); w && !wholePanels.count(panel)) w->refreshControls(ofPanel);
    }
    if (menus)
        for (auto& [panel, w] : windows_) w->rebuildMenuBar();
    if (popups)
        applyModality();
    else if (hidden)
        giveInputToTop();
    if (pointer) applyPointer();
}

PanelWindow* QtHost::window(int panel) const {
    auto it = windows_.find(panel);
    return it == windows_.end() ? nullptr : it->second.get();
}

QWidget* QtHost::controlWidget(int panel, int control) const {
    requireUiThread();
    PanelWindow* w = window(panel);
    return w ? w->controlWidget(control) : nullptr;
}

PanelWindow* QtHost::ensureWindow(int panel) {
    if (PanelWindow* w = window(panel)) return w;
    auto snapshot = ui::snapshotPanel(panel);
    // A handle the model does not know gets no window, and the result is null.
    if (!snapshot) return nullptr;
    auto& slot = windows_[panel];
    slot = std::make_unique<PanelWindow>(*this, *snapshot);
    return slot.get();
}

void QtHost::retireWindow(int panel) {
    auto it = windows_.find(panel);
    if (it == windows_.end()) return;
    endWaits(panel);
    std::unique_ptr<PanelWindow> w = std::move(it->second);
    // Erasing first means window(panel) no longer finds the panel while it hides.
    windows_.erase(it);
    w->hide();
    // During input, the window whose handler is running may be this one, so it is kept in retired_
    // until endInput; otherwise it is destroyed when this function returns.
    if (inputDepth_ > 0) retired_.push_back(std::move(w));
}

void QtHost::endWaits(int panel) {
    for (CommitWait* wait : waits_)
        if (wait->panel == panel && !wait->done) {
            wait->done = true;
            wait->loop->quit();
        }
}

void QtHost::showPanel(int panel) {
    PanelWindow* w = ensureWindow(panel);
    // A sheet is shown inside its parent's tab, never as a window of its own.
    if (!w || isSheet(panel)) return;
    w->refreshAll();
    // A popup is modal before it is first mapped: a shown window changes its
    // modality only by a hide and a show, and a window manager may leave a
    // window that is mapped, unmapped and mapped again at once unmapped.
    if (!w->isVisible()) {
        const std::vector<int> stack = ui::popupStack();
        // The popup stack decides the modality: a panel in the stack is application modal.
        w->setWindowModality(std::count(stack.begin(), stack.end(), panel) ? Qt::ApplicationModal : Qt::NonModal);
    }
    w->show();
    w->raise();
    w->activateWindow();
}

bool QtHost::isSheet(int panel) const {
    auto p = ui::snapshotPanel(panel);
    if (!p || !p->parent) return false;
    auto parent = ui::snapshotPanel(p->parent);
    if (!parent) return false;
    for (const auto& [n, c] : parent->controls)
        if (c.kind == ui::CtrlKind::Tab && std::count(c.sheets.begin(), c.sheets.end(), panel)) return true;
    return false;
}

void QtHost::applyModality() {
    std::vector<int> stack = ui::popupStack();
    for (auto& [panel, w] : windows_) {
        bool modal = std::count(stack.begin(), stack.end(), panel) > 0;
        // Only windows whose modality differs are touched; a visible one is hidden and shown again
        // around the change.
        if (w->isModal() == modal) continue;
        bool visible = w->isVisible();
        if (visible) w->hide();
        w->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        if (visible) w->show();
    }
    giveInputToTop();
}

void QtHost::giveInputToTop() {
    std::vector<int> stack = ui::popupStack();
    popupsUp_ = !stack.empty();
    QWidget* top = window(stack.empty() ? ui::GetActivePanel() : stack.back());
    // belowPopups_ is a QPointer, so a window destroyed since then gives null and nothing is
    // raised.
    if (!top && stack.empty()) top = belowPopups_;
    if (!top || !top->isVisible()) return;
    top->raise();
    top->activateWindow();
}

void QtHost::applyPointer() {
    bool wait = ui::GetWaitCursor() != 0;
    // The wait cursor is an application override tracked by waitCursorShown_, so it is pushed once
    // and popped once.
    if (wait != waitCursorShown_) {
        if (wait)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        waitCursorShown_ = wait;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (ui::GetMouseCursor()) {
    case ui::VAL_HOUR_GLASS_CURSOR:
        shape = Qt::WaitCursor;
        break;
    case ui::VAL_CROSS_HAIR_CURSOR:
        shape = Qt::CrossCursor;
        break;
    case ui::VAL_POINTER_ARMED_CURSOR:
        shape = Qt::PointingHandCursor;
        break;
    case ui::VAL_DRAG_CURSOR:
        shape = Qt::ClosedHandCursor;
        break;
    // Cursor values not listed here show the arrow.
    default:
        break;
    }
    for (auto& [panel, w] : windows_) w->setCursor(shape);
}

QWidget* QtHost::dialogParent() const {
    std::vector<int> stack = ui::popupStack();
    int panel = stack.empty() ? ui::GetActivePanel() : stack.back();
    PanelWindow* w = window(panel);
    // Without a visible panel window, dialogs get no parent.
    return w && w->isVisible() ? w : nullptr;
}

void QtHost::noteCommit(int panel, int control) {
    requireUiThread();
    // The newest wait on the panel that accepts this control takes the commit, and no other does;
    // an empty control list accepts any control.
    for (auto it = waits_.rbegin(); it != waits_.rend(); ++it) {
        CommitWait& wait = **it;
        if (wait.done || wait.panel != panel) continue;
        if (!wait.controls.empty() && !std::count(wait.controls.begin(), wait.controls.end(), control)) continue;
        wait.result = control;
        wait.done = true;
        wait.loop->quit();
        return;
    }
}

void QtHost::noteRightClick(int panel, int top, int left, QPoint global) {
    lastRightClick_ = {panel, top, left, global};
}

QWidget* QtHost::sheetContent(int sheetPanel) {
    requireUiThread();
    PanelWindow* w = ensureWindow(sheetPanel);
    return w ? w->takeContentAsSheet() : nullptr;
}

void QtHost::beginInput() { ++inputDepth_; }

void QtHost::endInput() {
    requireUiThread();
    // Input scopes nest, so only the outermost end releases what was retired.
    if (--inputDepth_ > 0) return;
    retired_.clear();
    // Still inside the input's own Qt code here: a deferred delete runs once
    // the event loop is back below it.
    for (const QPointer<QObject>& object : retiredObjects_)
        if (object) object->deleteLater();
    retiredObjects_.clear();
}

void QtHost::retire(QObject* object) {
    requireUiThread();
    // An object retired during input is held by a QPointer, so one already deleted by then is
    // skipped.
    if (inputDepth_ > 0)
        retiredObjects_.push_back(object);
    else
        object->deleteLater();
}

int QtHost::waitForCommit(int panel, const std::vector<int>& controls) {
    requireUiThread();
    // sync first, so the window exists and is current before the wait.
    sync();
    if (!window(panel)) return -1;
    QEventLoop loop;
    // The wait lives on this stack frame; waits_ holds only its address while loop.exec runs.
    CommitWait wait{panel, controls, &loop};
    waits_.push_back(&wait);
    loop.exec();
    waits_.erase(std::find(waits_.begin(), waits_.end(), &wait));
    // The result is the committing control, or -1 when endWaits ended the wait.
    return wait.result;
}

int QtHost::popupMenu(const ui::PopupMenuRequest& request) {
    requireUiThread();
    sync();
    QMenu menu(dialogParent());
    for (const auto& item : request.items) {
        QAction* action = menu.addAction(toQt(item.name));
        action->setEnabled(!item.dimmed);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setData(item.id);
    }
    QPoint at;
    const RightClick& click = lastRightClick_;
    // When the request names the spot of the last right click, the menu opens at that click's
    // exact screen point.
    if (click.panel == request.panel && click.top == request.top && click.left == request.left)
        at = click.global;
    else if (PanelWindow* w = window(request.panel))
        at = w->panelToGlobal(request.top, request.left);
    else
        at = QCursor::pos();
    QAction* chosen = menu.exec(at);
    // A dismissed menu gives 0, otherwise the chosen item's id.
    return chosen ? chosen->data().toInt() : 0;
}

void QtHost::processEvents() {
    requireUiThread();
    QCoreApplication::processEvents();
}

// Paints and serves the model's changes; a click or key waits until the wait
// is over, so nothing starts again inside the stop that is running.
void QtHost::keepPainting() {
    requireUiThread();
    // At most 10 ms is spent here per call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
}

void QtHost::runEventLoop(const std::function<bool()>& done) {
    requireUiThread();
    sync();
    // A quit ends the loop, and done is checked again; if it still returns false, a new loop runs.
    while (!done()) {
        QEventLoop loop;
        loops_.push_back(&loop);
        loop.exec();
        loops_.pop_back();
    }
}

void QtHost::quitEventLoop() {
    // There is no thread check here: the queued call runs on the host's thread and quits every
    // loop that runEventLoop has running.
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (QEventLoop* loop : loops_) loop->quit();
        },
        Qt::QueuedConnection);
}

void QtHost::beep() {
    requireUiThread();
    QApplication::beep();
}

}  // namespace gui
