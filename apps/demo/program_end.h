#pragma once
// Whether a child program has ended, asked without waiting for it, so that
// its owner still collects it.
#include <sys/types.h>

#include <string>

namespace demo {

// "was killed by signal 9 (Killed)" or "exited with status 1" once the
// program has ended; empty while it runs.
std::string programEnd(pid_t pid);

}  // namespace demo
