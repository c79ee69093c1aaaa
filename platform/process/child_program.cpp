/*
 * Starts a program as a child with its standard output on a pipe and reads that output in the
 * parent. The constructor forks and execs. firstLine and waitForEnd poll the pipe in 100 ms steps,
 * so each deadline is checked even while nothing arrives. waitForEnd reaps the child and sets pid_
 * to -1, which keeps the destructor from signalling or waiting again. When the pipe or the fork
 * fails, stdout_ stays -1 and both readers return at once.
 */
#include "platform/process/child_program.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace process {

ChildProgram::ChildProgram(const std::string& program, const std::vector<std::string>& args) {
    // argv is built before the fork: the child of a threaded test may only
    // make async-signal-safe calls.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return;
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // The child ends with its parent, even one killed before it could
        // end the child itself; a parent gone before the call is seen after it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Compares with the pid taken before the fork: a different parent means the starting one
        // ended before the death signal was armed, so the child leaves at once.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The write end is closed in the parent on every path, so once the child exits a read sees end
    // of file.
    if (pid_ < 0) {
        ::close(out[0]);
        return;
    }
    stdout_ = out[0];
}

ChildProgram::~ChildProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (stdout_ >= 0) ::close(stdout_);
}

std::string ChildProgram::firstLine(std::chrono::steady_clock::duration deadline) {
    if (stdout_ < 0) return {};
    std::string line;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{stdout_, POLLIN, 0};
        // A timeout or a failed poll only loops back to the deadline check.
        if (::poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        if (::read(stdout_, &c, 1) != 1) break;
        if (c == '\n') return line;
        line += c;
    }
    return {};
}

ChildProgram::Ended ChildProgram::waitForEnd(std::chrono::steady_clock::duration deadline) {
    Ended ended;
    if (stdout_ < 0) return ended;
    const auto end = std::chrono::steady_clock::now() + deadline;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{stdout_, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = ::read(stdout_, buffer, sizeof buffer);
        if (n <= 0) break;
        ended.output.append(buffer, static_cast<size_t>(n));
    }
    int status = 0;
    if (std::chrono::steady_clock::now() < end && ::waitpid(pid_, &status, 0) == pid_) {
        pid_ = -1;
        ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return ended;
}

}  // namespace process
