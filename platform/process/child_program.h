#pragma once
// A program started as a child process (a simulator for the demo, any program
// for a test), its standard output on a pipe; ended (SIGTERM, then waited for)
// with the object, and sent SIGTERM by the system when the thread that
// started it ends, so a parent that is killed leaves no child behind.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace process {

class ChildProgram {
public:
    ChildProgram(const std::string& program, const std::vector<std::string>& args);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // The first line it prints, without its line feed; empty when no whole
    // line came before the deadline or the program ended first. The deadline
    // only makes a fault fail instead of hang.
    std::string firstLine(std::chrono::steady_clock::duration deadline = std::chrono::seconds(10));

    // What it prints until it ends, and its exit status; status -1 when it
    // was still running at the deadline (it is ended with the object).
    struct Ended {
        std::string output;
        int status = -1;
    };
    Ended waitForEnd(std::chrono::steady_clock::duration deadline);

    pid_t pid() const { return pid_; }  // -1 once it was waited for

private:
    pid_t pid_ = -1;
    int stdout_ = -1;
};

}  // namespace process
