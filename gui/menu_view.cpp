/*
 * Builds a QMenuBar from the model's flat list of menu items, where each item names its parent
 * menu by id and top-level entries have parent 0. fillMenuBar clears the bar and adds the top
 * level, and addItems recurses into each menu to add its children in list order. Each action
 * captures the bar handle, item id and panel, and choosing it calls the model inside an input
 * scope.
 */
#include "gui/menu_view.h"

#include <QMenu>

#include "gui/text.h"
#include "gui/ui_thread.h"
#include "platform/ui/user_input.h"

namespace gui {
namespace {

void addItems(QMenu& menu, const ui::MenuBar& model, int parent, int panel, ViewContext& context) {
    for (const auto& item : model.items) {
        if (item.menu != parent) continue;
        if (item.isMenu) {
            QMenu* sub = menu.addMenu(toQt(item.name));
            sub->setEnabled(!item.dimmed);
            addItems(*sub, model, item.id, panel, context);
            continue;
        }
        QAction* action = menu.addAction(toQt(item.name));
        action->setEnabled(!item.dimmed);
        // Only checked items are made checkable, so an unchecked item shows no mark at all.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        action->setData(item.id);
        int bar = model.handle, id = item.id;
        // The context is captured by reference, so it must outlive the bar's actions.
        QObject::connect(action, &QAction::triggered, action, [bar, id, panel, &context] {
            InputScope scope(context);
            ui::userChooseMenuItem(bar, id, panel);
        });
    }
}

}  // namespace

void fillMenuBar(QMenuBar& bar, const ui::MenuBar& model, int panel, ViewContext& context) {
    requireUiThread();
    bar.clear();
    for (const auto& item : model.items) {
        if (item.menu != 0) continue;
        if (item.isMenu) {
            QMenu* menu = bar.addMenu(toQt(item.name));
            menu->setEnabled(!item.dimmed);
            addItems(*menu, model, item.id, panel, context);
        } else {
            // A top-level item that is not a menu becomes an action on the bar itself, with no
            // checked state.
            QAction* action = bar.addAction(toQt(item.name));
            action->setEnabled(!item.dimmed);
            int handle = model.handle, id = item.id;
            QObject::connect(action, &QAction::triggered, action, [handle, id, panel, &context] {
                InputScope scope(context);
                ui::userChooseMenuItem(handle, id, panel);
            });
        }
    }
}

}  // namespace gui
