#pragma once
// Panel and menu-bar resources declared in C++ tables, registered under a
// resource file name (matched without regard to case).
#include <string>
#include <vector>

#include "platform/ui/model_types.h"

namespace ui {

struct ItemResource {
    std::string label{};
    Value value = 0;
};

struct ControlResource {
    int number = 0;
    CtrlKind kind = CtrlKind::Numeric;
    std::string label{};
    std::string callback{};
    DataType type = DataType::Int;
    Value initial = 0;
    double min = 0, max = 0;
    int maxLength = 0;
    std::vector<ItemResource> items{};
    int initialIndex = 0;  // rings and lists with items
    bool dimmed = false, visible = true;
    Rect rect{};
    int cursors = 0;                                     // graphs: number of cursors (up to 4)
    bool snapCursors = false;                            // graphs: the cursors sit on plot points
    double interval = 1.0;                               // timers
    bool enabled = true;                                 // timers
    int precision = -1;                                  // numerics: decimals shown, -1 = as many as the value needs
    bool fixedWidth = false;                             // text boxes holding column text
    int onColor = kLedOnColor, offColor = kLedOffColor;  // LEDs
};

struct MenuItemResource {
    int id = 0;
    std::string name{}, callback{};
    bool dimmed = false, checked = false;
    std::vector<MenuItemResource> items{};  // non-empty for a menu
};

struct MenuBarResource {
    int id = 0;
    std::vector<MenuItemResource> menus{};
};

struct PanelResource {
    int id = 0;
    std::string title{}, callback{};
    int menuBar = 0;        // resource id of its menu bar, 0 for none
    int closeControl = 0;   // the Cancel or Close button that Esc presses, 0 for none
    int acceptControl = 0;  // the OK button Return presses, 0 for none
    std::vector<ControlResource> controls{};
};

struct ResourceFile {
    std::vector<PanelResource> panels{};
    std::vector<MenuBarResource> menuBars{};
};

// Registers (or replaces) a resource file.
void registerResourceFile(const std::string& name, ResourceFile file);
// Takes one panel resource out of a file (a missing resource for tests).
void removePanelResource(const std::string& file, int id);
void unregisterResourceFiles();

// Copies of a registered resource; false if the file or id is unknown.
int findPanelResource(const std::string& file, int id, PanelResource& out);
int findMenuBarResource(const std::string& file, int id, MenuBarResource& out);

// The state a control starts in (also used by DefaultPanel).
Control controlFromResource(const ControlResource& r);

}  // namespace ui
