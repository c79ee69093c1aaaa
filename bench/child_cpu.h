#pragma once
// The CPU time of the child processes waited for so far (cat runs in one,
// outside the process CPU time that the benchmarks measure).
#include <sys/resource.h>

namespace kdbench {

inline double childrenCpuMilliseconds() {
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace kdbench
