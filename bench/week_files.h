#pragma once
// A week of part files for a benchmark, one part set per day, in a temporary
// folder removed at the end; and the floor a scan over them is measured
// against: reading the same files with cat to /dev/null.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fileio/fileio.h"

namespace kdbench {

inline constexpr int kDays = 7;
inline constexpr int kSecondsPerPart = 86400;

struct WeekFiles {
    std::string folder, header, base;  // header "week.hdr", base "week"
    std::vector<std::string> files;    // written through save()
    std::vector<int32_t> recordsPerFile;
    int64_t bytes = 0;

    explicit WeekFiles(const std::string& prefix) {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(tmpl.data())) {
            std::perror("kdbench: no temporary folder");
            std::exit(1);
        }
        folder = tmpl;
        header = folder + "/week.hdr";
        base = folder + "/week";
    }
    ~WeekFiles() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    WeekFiles(const WeekFiles&) = delete;
    WeekFiles& operator=(const WeekFiles&) = delete;

    void save(const std::string& path, const std::vector<uint8_t>& data) {
        fileio::WriteWholeFile(path, data.data(), data.size());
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
