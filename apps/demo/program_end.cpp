#include "apps/demo/program_end.h"

#include <sys/wait.h>

#include <cstring>

namespace demo {

std::string programEnd(pid_t pid) {
    if (pid <= 0) return "was not started";
    siginfo_t info{};
    // WNOWAIT leaves the ended program to be waited for by its owner.
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return "has gone";
    if (info.si_pid == 0) return {};
    if (info.si_code == CLD_EXITED) return "exited with status " + std::to_string(info.si_status);
    return "was killed by signal " + std::to_string(info.si_status) + " (" + ::strsignal(info.si_status) + ")";
}

}  // namespace demo
