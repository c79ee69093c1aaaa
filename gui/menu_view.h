#pragma once
// A panel's menu bar as a QMenuBar: menus, submenus and items with their
// dimmed and checked states; choosing an item goes to the model.
#include <QMenuBar>

#include "gui/control_view.h"
#include "platform/ui/model_types.h"

namespace gui {

void fillMenuBar(QMenuBar& bar, const ui::MenuBar& model, int panel, ViewContext& context);

}  // namespace gui
