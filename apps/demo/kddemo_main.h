#pragma once
// The main job: the simulated analyzer (rvtsim on a pseudo-terminal, as fast
// as the agent reads) records a project through the agent's main window, as a
// user drives it headless; the demo shows where the project is and what it
// holds, and the viewer, headless, evaluates it through its own callbacks:
// EN 50160 over the whole project and the dips and swells.
//   kddemo [--hours H] [--scenario NAME|FILE] [--fault SPEC]... [--out DIR]
//   (--fault is rvtsim's; the recording goes on through every restart after
//   a lost analyzer until the hours are recorded, demo_0, demo_1, ...)
//   kddemo --open FILE.hdr [--out DIR]   (evaluates an existing project)

namespace demo {

int kddemoMain(int argc, char** argv);

}  // namespace demo
