#pragma once
// Localisation from our own label files. A label file is text, one entry a line:
//   panel <panel resource id> <title>
//   control <panel resource id> <control> <label>
//   item <panel resource id> <control> <item index> <item label>
//   menu <menu-bar resource id> <item id> <item name>
// The text is the rest of the line; "\e" stands for the escape character,
// "\n" for a line feed, "\\" for a backslash. Lines starting with "#" and
// empty lines are skipped. A file is looked up first among the texts
// registered in code, then on disk (a relative name in the program folder).
// A file that cannot be read or has a malformed line changes nothing.
#include <string>
#include <vector>

namespace ui {

int LocalizePanel(int panel, const std::string& file);
int LocalizeMenuBar(int menuBar, const std::string& file);

// Registers the contents of a label file under a name (matched ignoring case).
void registerLabelFile(const std::string& name, const std::string& contents);
void unregisterLabelFiles();

struct LocalizeCall {
    bool menuBar = false;
    int handle = 0;
    std::string file;
    int status = 0;
};
std::vector<LocalizeCall> localizeCalls();
void clearLocalizeCalls();

}  // namespace ui
