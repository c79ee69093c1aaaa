#pragma once
// What a front end needs to draw every panel generically: the panels that
// exist, copies of their state, and a queue of what changed since it last
// looked. Changes are queued (from any thread) only while a notifier is set;
// the notifier is called, on the changing thread and without model locks
// held, when the queue turns non-empty, so the front end can schedule a
// takeChanges() on its own thread.
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/model_types.h"

namespace ui {

enum class ChangeKind {
    PanelLoaded,
    PanelDiscarded,
    PanelShown,
    PanelHidden,
    PanelAttribute,
    PopupStack,
    ControlValue,
    ControlAttribute,
    ControlItems,
    TextBoxLines,
    GraphPlots,
    GraphAxes,
    GraphCursors,
    MenuBarLoaded,
    MenuBarDiscarded,
    MenuItem,
    Pointer,
};

struct Change {
    ChangeKind kind;
    int handle = 0;   // panel or menu bar
    int control = 0;  // control or menu item, 0 when the whole object changed
};

void setChangeNotifier(std::function<void()> notifier);  // nullptr stops queuing
std::vector<Change> takeChanges();

std::vector<int> panelHandles();  // loaded panels, in load order
std::vector<int> menuBarHandles();
std::vector<int> popupStack();  // bottom first
std::optional<Panel> snapshotPanel(int panel);
std::optional<Control> snapshotControl(int panel, int control);
std::optional<MenuBar> snapshotMenuBar(int menuBar);

}  // namespace ui
