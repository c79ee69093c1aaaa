// The acquisition agent.
#include "gui/program.h"

int main(int argc, char** argv) {
    return gui::runProgram(argc, argv, [] {
        return gui::showNotice("kdagent", "The panels of kdagent are not built yet.");
    });
}
