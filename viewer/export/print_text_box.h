#pragma once
// Prints the lines of a text box as text on the default printer.
namespace viewer {

void PrintTextBox(int panel, int control);

}  // namespace viewer
