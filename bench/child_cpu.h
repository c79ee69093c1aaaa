#pragma once
// CPU times for the benchmarks: of the child processes waited for so far (cat
// runs in one, outside the process CPU time that the benchmarks measure), and
// of this process with its page faults.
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

// The CPU time of every thread of this process so far and its minor page
// faults (pages the kernel mapped or cleared at their first touch).
struct ProcessUsage {
    double cpuMilliseconds = 0;
    long minorFaults = 0;
};

inline ProcessUsage processUsage() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_minflt};
}

}  // namespace kdbench
