// The acquisition agent.
#include "agent/app/agent_app.h"
#include "gui/program.h"

int main(int argc, char** argv) {
    // finishAgent runs after the program loop returns, whatever code it returned.
    const int code = gui::runProgram(argc, argv, [] { return agent::startAgent(); });
    agent::finishAgent();
    return code;
}
