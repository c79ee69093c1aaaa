/*
 * Manages the lifecycle of panels in the shared model: loading from resources, showing, hiding,
 * popup stacking, discarding and tab sheets. Each public call opens a detail::Txn, looks up its
 * panel, edits fields of t.m and records what changed through t.changed. The popup stack is the
 * vector t.m.popups, with the top at the back. Hiding a panel removes it from the stack and moves
 * activePanel to the new top, or to 0. Discarding is recursive over child panels, which is also
 * how tab sheets loaded by EasyTab_LoadPanels are owned.
 */
#include "platform/ui/panels.h"

#include <algorithm>

#include "platform/ui/attributes.h"
#include "platform/ui/model.h"
#include "platform/ui/resources.h"
#include "platform/ui/status.h"

namespace ui {

using detail::Txn;

// Resources are looked up before the transaction opens, so a bad file or id returns without
// touching the model. parent 0 means top-level; any other parent must already exist.
int LoadPanel(int parent, const std::string& file, int resourceId) {
    PanelResource r;
    int status = findPanelResource(file, resourceId, r);
    if (status < 0) return status;
    MenuBarResource bar;
    int barStatus = r.menuBar ? findMenuBarResource(file, r.menuBar, bar) : UIE_NO_ERROR;
    if (barStatus < 0) return barStatus;
    Txn t;
    if (parent != 0 && !t.panel(parent)) return UIE_BAD_HANDLE;
    Panel p;
    // Handles come from post-incrementing nextHandle, which nothing here decreases.
    p.handle = t.m.nextHandle++;
    p.file = file;
    p.resourceId = resourceId;
    p.parent = parent;
    p.title = r.title;
    p.callback = r.callback;
    p.closeControl = r.closeControl;
    p.acceptControl = r.acceptControl;
    // Controls are keyed by number, so a duplicate number in the resource keeps the last one.
    for (const auto& c : r.controls) p.controls[c.number] = controlFromResource(c);
    int handle = p.handle;
    t.m.panels[handle] = std::move(p);
    // The menu bar is attached through the map entry because p has already been moved from. It
    // receives the new handle.
    if (r.menuBar) t.m.panels[handle].menuBar = detail::addMenuBar(t, file, bar, handle);
    t.changed(ChangeKind::PanelLoaded, handle);
    return handle;
}

// Shows the panel and makes it active, but leaves the popup stack unchanged.
int DisplayPanel(int panel) {
    Txn t;
    Panel* p = t.panel(panel);
    if (!p) return UIE_BAD_HANDLE;
    p->visible = true;
    t.m.activePanel = panel;
    t.changed(ChangeKind::PanelShown, panel);
    return UIE_NO_ERROR;
}

namespace {

// Removes every occurrence of the panel and records a PopupStack change only when something was
// actually removed.
void dropFromPopups(Txn& t, int panel) {
    auto& s = t.m.popups;
    auto before = s.size();
    s.erase(std::remove(s.begin(), s.end(), panel), s.end());
    if (s.size() != before) t.changed(ChangeKind::PopupStack, panel);
}

void hide(Txn& t, Panel& p) {
    p.visible = false;
    dropFromPopups(t, p.handle);
    // The active panel falls back to the topmost remaining popup, or to 0, never to a previously
    // active ordinary panel.
    if (t.m.activePanel == p.handle) t.m.activePanel = t.m.popups.empty() ? 0 : t.m.popups.back();
    t.changed(ChangeKind::PanelHidden, p.handle);
}

// Children are collected first and discarded before the parent, depth-first. This is needed
// because each recursive call erases entries from t.m.panels.
void discard(Txn& t, int handle) {
    Panel* p = t.panel(handle);
    if (!p) return;
    std::vector<int> children;
    for (const auto& [h, other] : t.m.panels)
        if (other.parent == handle) children.push_back(h);
    for (int child : children) discard(t, child);
    // Fetched again because the recursive calls have changed t.m.panels.
    p = t.panel(handle);
    hide(t, *p);
    // MenuBarDiscarded is recorded only if a bar was actually erased.
    if (p->menuBar && t.m.menuBars.erase(p->menuBar)) t.changed(ChangeKind::MenuBarDiscarded, p->menuBar);
    t.m.panels.erase(handle);
    t.changed(ChangeKind::PanelDiscarded, handle);
}

}  // namespace

int HidePanel(int panel) {
    Txn t;
    Panel* p = t.panel(panel);
    if (!p) return UIE_BAD_HANDLE;
    hide(t, *p);
    return UIE_NO_ERROR;
}

int DiscardPanel(int panel) {
    Txn t;
    if (!t.panel(panel)) return UIE_BAD_HANDLE;
    discard(t, panel);
    return UIE_NO_ERROR;
}

int InstallPopup(int panel) {
    Txn t;
    Panel* p = t.panel(panel);
    if (!p) return UIE_BAD_HANDLE;
    // Removing the panel before pushing keeps it in the stack once and puts it on top; [A,B] with
    // A installed becomes [B,A].
    dropFromPopups(t, panel);
    t.m.popups.push_back(panel);
    p->visible = true;
    t.m.activePanel = panel;
    t.changed(ChangeKind::PopupStack, panel);
    t.changed(ChangeKind::PanelShown, panel);
    return UIE_NO_ERROR;
}

int RemovePopup(int all) {
    Txn t;
    if (t.m.popups.empty()) return UIE_NO_POPUP;
    // hide removes the top entry from the stack. An entry whose panel no longer exists is simply
    // popped. With all == 0, exactly one entry goes.
    do {
        Panel* p = t.panel(t.m.popups.back());
        if (p)
            hide(t, *p);
        else
            t.m.popups.pop_back();
    } while (all && !t.m.popups.empty());
    return UIE_NO_ERROR;
}

int GetActivePanel() {
    Txn t;
    return t.m.activePanel;
}

// Changes only which panel is active, not its visibility or the popup stack.
int SetActivePanel(int panel) {
    Txn t;
    if (!t.panel(panel)) return UIE_BAD_HANDLE;
    t.m.activePanel = panel;
    t.changed(ChangeKind::PanelAttribute, panel);
    return UIE_NO_ERROR;
}

int GetPanelMenuBar(int panel) {
    Txn t;
    Panel* p = t.panel(panel);
    return p ? p->menuBar : UIE_BAD_HANDLE;
}

int SetPanelAttribute(int panel, int attribute, int value) {
    Txn t;
    Panel* p = t.panel(panel);
    if (!p) return UIE_BAD_HANDLE;
    switch (attribute) {
    case ATTR_PANEL_VISIBLE:
        // Setting visible to true only shows the panel; unlike DisplayPanel, it does not make it
        // active. Setting it to false goes through hide, so the popup stack and active panel are
        // updated.
        if (value) {
            p->visible = true;
            t.changed(ChangeKind::PanelShown, panel);
        } else {
            hide(t, *p);
        }
        return UIE_NO_ERROR;
    case ATTR_CONFORM_TO_SYSTEM:
        // Stored without recording any change.
        p->look = value;
        return UIE_NO_ERROR;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int SetPanelAttribute(int panel, int attribute, const std::string& value) {
    Txn t;
    Panel* p = t.panel(panel);
    if (!p) return UIE_BAD_HANDLE;
    if (attribute != ATTR_TITLE) return UIE_BAD_ATTRIBUTE;
    p->title = value;
    t.changed(ChangeKind::PanelAttribute, panel);
    return UIE_NO_ERROR;
}

int GetPanelAttribute(int panel, int attribute, int& value) {
    Txn t;
    Panel* p = t.panel(panel);
    if (!p) return UIE_BAD_HANDLE;
    switch (attribute) {
    case ATTR_PANEL_VISIBLE:
        value = p->visible;
        return UIE_NO_ERROR;
    case ATTR_CONFORM_TO_SYSTEM:
        value = p->look;
        return UIE_NO_ERROR;
    default:
        return UIE_BAD_ATTRIBUTE;
    }
}

int GetPanelAttribute(int panel, int attribute, std::string& value) {
    Txn t;
    Panel* p = t.panel(panel);
    if (!p) return UIE_BAD_HANDLE;
    if (attribute != ATTR_TITLE) return UIE_BAD_ATTRIBUTE;
    value = p->title;
    return UIE_NO_ERROR;
}

int loadedPanelCount() {
    Txn t;
    return static_cast<int>(t.m.panels.size());
}

int EasyTab_ConvertFromCanvas(int panel, int canvas) {
    Txn t;
    int status;
    Control* c = t.control(panel, canvas, status);
    if (!c) return status;
    // An existing tab is accepted again, so repeated calls succeed and return the control number.
    if (c->kind != CtrlKind::Canvas && c->kind != CtrlKind::Tab) return UIE_WRONG_KIND;
    c->kind = CtrlKind::Tab;
    t.changed(ChangeKind::ControlAttribute, panel, canvas);
    return canvas;
}

int EasyTab_LoadPanels(int panel, int tab, int /*row*/, const std::string& file, const std::vector<int>& resourceIds,
                       std::vector<int>& handles) {
    {
        Txn t;
        int status;
        Control* c = t.control(panel, tab, status);
        if (!c) return status;
        if (c->kind != CtrlKind::Tab) return UIE_WRONG_KIND;
    }
    handles.clear();
    for (int id : resourceIds) {
        int h = LoadPanel(panel, file, id);
        // On any failure, the sheets loaded so far are discarded and handles is left empty.
        if (h < 0) {
            for (int loaded : handles) DiscardPanel(loaded);
            handles.clear();
            return h;
        }
        handles.push_back(h);
    }
    Txn t;
    int status;
    // Looked up again in a new transaction. Sheets are appended, so a second call adds to the
    // existing ones.
    Control* c = t.control(panel, tab, status);
    if (!c) return status;
    c->sheets.insert(c->sheets.end(), handles.begin(), handles.end());
    t.changed(ChangeKind::ControlItems, panel, tab);
    return UIE_NO_ERROR;
}

int EasyTab_SetActiveSheet(int panel, int tab, int sheet) {
    Txn t;
    int status;
    Control* c = t.control(panel, tab, status);
    if (!c) return status;
    if (c->kind != CtrlKind::Tab) return UIE_WRONG_KIND;
    // Valid sheets are 0..size-1; with 3 sheets, a sheet of 3 gives UIE_INDEX_RANGE.
    if (sheet < 0 || sheet >= static_cast<int>(c->sheets.size())) return UIE_INDEX_RANGE;
    c->activeSheet = sheet;
    t.changed(ChangeKind::ControlValue, panel, tab);
    return UIE_NO_ERROR;
}

// nextHandle is not reset, so handles keep rising after a reset. A single PopupStack change with 0
// is recorded.
void resetModel() {
    Txn t;
    t.m.panels.clear();
    t.m.menuBars.clear();
    t.m.popups.clear();
    t.m.activePanel = 0;
    t.changed(ChangeKind::PopupStack, 0);
}

}  // namespace ui
