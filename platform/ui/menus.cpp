/*
 * Builds menu bars in the model from resources and serves item attributes and popup menus.
 * addItems flattens the resource tree into one vector in which each item records the menu that
 * holds it, and items are then looked up by id through Txn::menuItem. Setters announce a MenuItem
 * change through withItem. RunPopupMenu copies the items it needs under a Txn and then releases it
 * before asking the host and running the callback.
 */
#include "platform/ui/menus.h"

#include "platform/threads/ui_thread.h"
#include "platform/ui/attributes.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/host.h"
#include "platform/ui/model.h"
#include "platform/ui/status.h"

namespace ui {

using detail::Txn;

namespace detail {

namespace {
// Depth-first, with each menu before its items: a menu 10 holding 11 and 12 gives 10 (menu 0),
// then 11 and 12 (menu 10). An item with sub-items becomes a menu.
void addItems(std::vector<MenuItem>& out, const std::vector<MenuItemResource>& items, int menu) {
    for (const auto& r : items) {
        out.push_back({r.id, menu, !r.items.empty(), r.name, r.callback, r.dimmed, r.checked});
        addItems(out, r.items, r.id);
    }
}
}  // namespace

int addMenuBar(Txn& t, const std::string& file, const MenuBarResource& r, int panel) {
    MenuBar bar;
    // Panels use the same counter, so handles never clash.
    bar.handle = t.m.nextHandle++;
    bar.file = file;
    bar.resourceId = r.id;
    bar.panel = panel;
    addItems(bar.items, r.menus, 0);
    int handle = bar.handle;
    t.m.menuBars[handle] = std::move(bar);
    t.changed(ChangeKind::MenuBarLoaded, handle);
    return handle;
}

}  // namespace detail

namespace {

template <class Fn>
int withItem(int menuBar, int item, bool changes, Fn fn) {
    Txn t;
    MenuBar* bar = t.menuBar(menuBar);
    // An unknown bar gives UIE_BAD_HANDLE and an unknown item id gives UIE_NO_SUCH_ITEM.
    if (!bar) return UIE_BAD_HANDLE;
    MenuItem* i = Txn::menuItem(*bar, item);
    if (!i) return UIE_NO_SUCH_ITEM;
    int status = fn(*i);
    if (changes && status >= 0) t.changed(ChangeKind::MenuItem, menuBar, item);
    return status;
}

}  // namespace

int LoadMenuBar(int panel, const std::string& file, int resourceId) {
    MenuBarResource r;
    // The resource is looked up before the lock is taken.
    int status = findMenuBarResource(file, resourceId, r);
    if (status < 0) return status;
    Txn t;
    Panel* p = panel ? t.panel(panel) : nullptr;
    // A panel of 0 loads the bar alone. An unknown non-zero panel fails before any bar is created.
    if (panel && !p) return UIE_BAD_HANDLE;
    int handle = detail::addMenuBar(t, file, r, panel);
    // A panel that already has a bar keeps it; the new bar is still created and records the panel.
    if (p && !p->menuBar) p->menuBar = handle;
    return handle;
}

int DiscardMenuBar(int menuBar) {
    Txn t;
    MenuBar* bar = t.menuBar(menuBar);
    if (!bar) return UIE_BAD_HANDLE;
    // The panel is detached only when this bar is its current one.
    if (Panel* p = t.panel(bar->panel); p && p->menuBar == menuBar) p->menuBar = 0;
    t.m.menuBars.erase(menuBar);
    t.changed(ChangeKind::MenuBarDiscarded, menuBar);
    return UIE_NO_ERROR;
}

int SetMenuBarAttribute(int menuBar, int item, int attribute, int value) {
    return withItem(menuBar, item, true, [&](MenuItem& i) {
        // Any non-zero value sets the flag.
        if (attribute == ATTR_MENU_DIMMED || attribute == ATTR_DIMMED)
            i.dimmed = value != 0;
        else if (attribute == ATTR_CHECKED)
            i.checked = value != 0;
        else
            return UIE_BAD_ATTRIBUTE;
        return UIE_NO_ERROR;
    });
}

int SetMenuBarAttribute(int menuBar, int item, int attribute, const std::string& value) {
    return withItem(menuBar, item, true, [&](MenuItem& i) {
        if (attribute != ATTR_ITEM_NAME) return UIE_BAD_ATTRIBUTE;
        i.name = value;
        return UIE_NO_ERROR;
    });
}

int GetMenuBarAttribute(int menuBar, int item, int attribute, int& value) {
    return withItem(menuBar, item, false, [&](MenuItem& i) {
        if (attribute == ATTR_MENU_DIMMED || attribute == ATTR_DIMMED)
            value = i.dimmed;
        else if (attribute == ATTR_CHECKED)
            value = i.checked;
        else
            return UIE_BAD_ATTRIBUTE;
        return UIE_NO_ERROR;
    });
}

int GetMenuBarAttribute(int menuBar, int item, int attribute, std::string& value) {
    return withItem(menuBar, item, false, [&](MenuItem& i) {
        if (attribute != ATTR_ITEM_NAME) return UIE_BAD_ATTRIBUTE;
        value = i.name;
        return UIE_NO_ERROR;
    });
}

int RunPopupMenu(int menuBar, int menu, int panel, int top, int left) {
    PopupMenuRequest request{menuBar, menu, panel, top, left, {}};
    {
        Txn t;
        MenuBar* bar = t.menuBar(menuBar);
        if (!bar) return UIE_BAD_HANDLE;
        MenuItem* m = Txn::menuItem(*bar, menu);
        // The item must be a menu, meaning it has sub-items.
        if (!m || !m->isMenu) return UIE_NO_SUCH_ITEM;
        for (const auto& i : bar->items)
            if (i.menu == menu) request.items.push_back({i.id, i.name, i.dimmed, i.checked});
    }
    int chosen = 0;
    // The Txn has ended, so the host call runs without the model lock; chosen is read once
    // runOnUiThread returns.
    threads::runOnUiThread([&] { chosen = host().popupMenu(request); });
    bool usable = false;
    for (const auto& i : request.items)
        if (i.id == chosen && !i.dimmed) usable = true;
    if (!usable) return 0;
    CallMenuCallback(menuBar, chosen, panel);
    return chosen;
}

}  // namespace ui
