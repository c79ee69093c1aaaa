#pragma once
// The simulated logger as a program: mrl5sim DRIVE_FOLDER [--scenario NAME|FILE].
// It prints "mrl5 DRIVE_FOLDER" once it watches the folder, then looks at it
// every cycle (200 ms) until SIGINT or SIGTERM; what goes wrong (a
// configuration it does not take, a file it cannot write) goes to standard
// error. --help prints the usage line. Returns 0, or 2 for bad options.

namespace sim {

int mrl5simMain(int argc, char** argv);

}  // namespace sim
