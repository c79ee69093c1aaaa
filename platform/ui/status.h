#pragma once
// Status codes of the user-interface run-time: 0 or a positive result on
// success, negative on failure.
namespace ui {

constexpr int UIE_NO_ERROR = 0;
constexpr int UIE_BAD_HANDLE = -4;       // unknown or discarded panel or menu bar
constexpr int UIE_NO_SUCH_CONTROL = -5;  // no control of that number on the panel
constexpr int UIE_WRONG_KIND = -6;       // the operation does not fit the control
constexpr int UIE_INDEX_RANGE = -7;      // item index or position outside the control
constexpr int UIE_VALUE_NOT_FOUND = -8;  // no item carries that value
constexpr int UIE_BAD_RANGE = -9;        // axis range with min >= max or not finite
constexpr int UIE_NO_SUCH_ITEM = -10;    // menu item, plot or cursor unknown
constexpr int UIE_FILE_NOT_FOUND = -11;  // resource file not registered
constexpr int UIE_RESOURCE_NOT_FOUND = -12;
constexpr int UIE_FILE_ERROR = -13;     // a file could not be read or written
constexpr int UIE_NO_POPUP = -14;       // no modal popup installed
constexpr int UIE_BAD_FORMAT = -15;     // malformed label escape or file contents
constexpr int UIE_BAD_ATTRIBUTE = -16;  // attribute unknown for this object
constexpr int UIE_BAD_VALUE = -17;      // argument outside what the operation accepts

}  // namespace ui
