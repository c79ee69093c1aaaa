#pragma once
// Starting a program on the Qt host.
#include <functional>
#include <string>

namespace gui {

// Creates the Qt application and host, calls start (which loads and shows
// the program's panels; a negative result ends the program) and runs the
// model's event loop until QuitUserInterface. The programs take no options:
// Qt sees only the program's name. Returns the code given to QuitUserInterface.
int runProgram(int argc, char** argv, const std::function<int()>& start);

// A window saying that the program's panels are not there yet; closing it
// quits. For the programs until their panels are built.
int showNotice(const std::string& title, const std::string& text);

}  // namespace gui
