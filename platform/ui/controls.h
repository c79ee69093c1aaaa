#pragma once
// Control values and attributes, by panel handle and control number.
// Numeric controls keep any value set, also outside their minimum and maximum.
// Rings and lists: the value is the current item's value; setting a value no
// item carries keeps the selection and returns UIE_VALUE_NOT_FOUND.
// Text boxes: setting a string appends it (new lines start new lines);
// reading gives all lines joined by line feeds.
#include <string>
#include <vector>

namespace ui {

int SetCtrlVal(int panel, int control, int value);
int SetCtrlVal(int panel, int control, double value);
int SetCtrlVal(int panel, int control, const std::string& value);
int GetCtrlVal(int panel, int control, int& value);
int GetCtrlVal(int panel, int control, double& value);
int GetCtrlVal(int panel, int control, float& value);
int GetCtrlVal(int panel, int control, std::string& value);
// The control's value as a string ("" when it cannot be read).
std::string ctrlText(int panel, int control);
// The control's value as a number; fallback when it cannot be read.
int ctrlInt(int panel, int control, int fallback = 0);
double ctrlDouble(int panel, int control, double fallback = 0);
float ctrlFloat(int panel, int control, float fallback = 0);

int SetCtrlAttribute(int panel, int control, int attribute, int value);
int SetCtrlAttribute(int panel, int control, int attribute, double value);
int SetCtrlAttribute(int panel, int control, int attribute, const std::string& value);
int GetCtrlAttribute(int panel, int control, int attribute, int& value);
int GetCtrlAttribute(int panel, int control, int attribute, double& value);
int GetCtrlAttribute(int panel, int control, int attribute, std::string& value);

int GetCtrlBoundingRect(int panel, int control, int& top, int& left, int& height, int& width);
int SetActiveCtrl(int panel, int control);
int GetActiveCtrl(int panel);  // control number, or negative

// The same attribute for several controls; stops at the first failure.
int SetAttributeForCtrls(int panel, int attribute, int value, const std::vector<int>& controls);

// Picture controls: a missing or unreadable file shows nothing, without error.
int DisplayImageFile(int panel, int control, const std::string& path);

}  // namespace ui
