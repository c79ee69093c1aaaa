// The main job: rvtsim records a project through the agent's main window and
// the viewer evaluates it, both headless.
#include "apps/demo/kddemo_main.h"

int main(int argc, char** argv) { return demo::kddemoMain(argc, argv); }
