// The main job: record from the simulated analyzer and evaluate the project.
#include <cstdio>

int main() {
    std::printf("kddemo: the recording and the evaluation are not built yet.\n");
    return 0;
}
