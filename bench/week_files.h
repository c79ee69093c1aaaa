#pragma once
// A week of part files for a benchmark, one part set per day, in a temporary
// folder removed at the end; and the floor a scan over them is measured
// against: reading the same files with cat to /dev/null.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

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

inline void catFiles(benchmark::State& state, const WeekFiles& week) {
    std::string command = "cat";
    for (const auto& p : week.files) command += " '" + p + "'";
    command += " > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
    state.SetBytesProcessed(state.iterations() * week.bytes);
}

}  // namespace kdbench
