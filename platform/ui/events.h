#pragma once
// Event numbers, key codes and the callback signatures.
#include <functional>
#include <string>

namespace ui {

constexpr int EVENT_NONE = 0;
constexpr int EVENT_COMMIT = 1;
constexpr int EVENT_VAL_CHANGED = 2;
constexpr int EVENT_LEFT_CLICK = 3;
constexpr int EVENT_LEFT_DOUBLE_CLICK = 4;
constexpr int EVENT_RIGHT_CLICK = 5;
constexpr int EVENT_RIGHT_DOUBLE_CLICK = 6;
constexpr int EVENT_KEYPRESS = 7;
constexpr int EVENT_GOT_FOCUS = 8;
constexpr int EVENT_LOST_FOCUS = 9;
constexpr int EVENT_CLOSE = 11;
constexpr int EVENT_TIMER_TICK = 20;
constexpr int EVENT_DISCARD = 21;

// Key codes of a key-press event: a character or virtual key, plus modifiers.
constexpr int VAL_MENUKEY_MODIFIER = 0x40000;  // Ctrl
constexpr int VAL_SHIFT_MODIFIER = 0x10000;
constexpr int VAL_UP_ARROW_VKEY = 0x600;
constexpr int VAL_DOWN_ARROW_VKEY = 0x700;
constexpr int VAL_LEFT_ARROW_VKEY = 0x800;
constexpr int VAL_RIGHT_ARROW_VKEY = 0x900;
constexpr int VAL_ENTER_VKEY = 0x500;
constexpr int VAL_ESC_VKEY = 0x200;

// (panel, control, event, callbackData, eventData1, eventData2) -> result.
using CtrlCallback = std::function<int(int, int, int, void*, int, int)>;
// (panel, event, callbackData, eventData1, eventData2) -> result.
using PanelCallback = std::function<int(int, int, void*, int, int)>;
// (menuBar, menuItem, callbackData, panel).
using MenuCallback = std::function<void(int, int, void*, int)>;

// Callbacks are bound by the name the resource tables give; a name nobody
// registered is no callback. Registering a name again replaces it.
void registerCallback(const std::string& name, CtrlCallback fn);
void registerPanelCallback(const std::string& name, PanelCallback fn);
void registerMenuCallback(const std::string& name, MenuCallback fn);
void unregisterCallbacks();

CtrlCallback findCallback(const std::string& name);
PanelCallback findPanelCallback(const std::string& name);
MenuCallback findMenuCallback(const std::string& name);

}  // namespace ui
