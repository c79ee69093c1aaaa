#pragma once
// Where the spectrum and vector views hand a graph after their insert commands.
namespace viewer {

// The viewer writes no report documents: nothing is inserted anywhere.
void InsertPicture(int panel, int control);

}  // namespace viewer
