// The analyzer simulator on a pseudo-terminal or a TCP port.
#include "sim/rvtsim_options.h"

int main(int argc, char** argv) { return sim::rvtsimMain(argc, argv); }
