// The viewer.
#include "gui/program.h"

int main(int argc, char** argv) {
    return gui::runProgram(argc, argv, [] {
        return gui::showNotice("kdview", "The panels of kdview are not built yet.");
    });
}
