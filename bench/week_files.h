#pragma once
// A week of part files for a benchmark, one part set per day, in a temporary
// folder removed at the end; and the floor a scan over them is measured
// against: reading the same files with cat to /dev/null.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/child_cpu.h"
#include "bench/temp_folder.h"
#include "platform/fileio/fileio.h"

namespace kdbench {

inline constexpr int kDays = 7;
inline constexpr int kSecondsPerPart = 86400;

struct WeekFiles {
    TempFolder folder;
    std::string header, base;        // header "week.hdr", base "week"
    std::vector<std::string> files;  // written through save()
    std::vector<int32_t> recordsPerFile;
    int64_t bytes = 0;

    explicit WeekFiles(const std::string& prefix)
        : folder(prefix, TempFolder::IfNotMade::Exit),
          header(folder.path() + "/week.hdr"),
          base(folder.path() + "/week") {}

    void save(const std::string& path, const std::vector<uint8_t>& data) {
        writeOrExit(path, data.data(), data.size());
        files.push_back(path);
        bytes += static_cast<int64_t>(data.size());
    }
};

// Reads the files whose names end with ext (every file when it is empty):
// the floor of a scan that reads exactly those. cat's own CPU time per read
// is the counter cat_cpu_ms.
inline void catFiles(benchmark::State& state, const WeekFiles& week, const std::string& ext = "") {
    std::string command = "cat";
    int64_t bytes = 0;
    for (const auto& p : week.files) {
        if (p.size() < ext.size() || p.compare(p.size() - ext.size(), ext.size(), ext) != 0) continue;
        command += " '" + p + "'";
        long long size = 0;
        if (fileio::FileExists(p, &size)) bytes += size;
    }
    command += " > /dev/null";
    const double before = childrenCpuMilliseconds();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
    state.counters["cat_cpu_ms"] = (childrenCpuMilliseconds() - before) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * bytes);
}

}  // namespace kdbench
