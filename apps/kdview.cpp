// The viewer.
#include "gui/program.h"
#include "viewer/app/start_viewer.h"

int main(int argc, char** argv) {
    // Starts the viewer through the same program loop as the agent.
    return gui::runProgram(argc, argv, [] { return viewer::startViewer(); });
}
