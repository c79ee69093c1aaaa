// The simulated stand-alone logger MRL5 over a folder that stands for its drive.
#include "sim/logger/mrl5sim_main.h"

int main(int argc, char** argv) { return sim::mrl5simMain(argc, argv); }
