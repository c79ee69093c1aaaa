#pragma once
// The floor of a preparation, measured in the same run as the preparation:
// what no preparation of that output can do without. It reads the part files
// the preparation reads in 128-KB blocks, writes as many bytes as its working
// file holds over a file of that size in place (128-KB writes, cut to the
// size), and fills a list of its size in memory already touched. Its CPU time
// is taken on this thread, the preparation's over every thread.
//
// Where the output's definition asks for arithmetic that no cheaper form
// reaches bit for bit (the harmonics' running mean divides twice per value),
// the preparation is also set against a rules floor: a plain loop of its
// rules over the same reads, which puts its output records into a list of
// memory already touched and writes them in place as it goes.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/fileio/fileio.h"

namespace kdbench {

inline double processCpuMilliseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

class PreparationFloor {
public:
    // scratch: the file written in place, beside the working files.
    explicit PreparationFloor(std::string scratch) : scratch_(std::move(scratch)), block_(kBlock) {}

    // CPU ms of reading files, writing fileBytes in place and filling listBytes.
    double cpuMilliseconds(const std::vector<std::string>& files, long long fileBytes, size_t listBytes) {
        const double start = processCpuMilliseconds();
        for (const auto& path : files) {
            const int h = fileio::OpenFile(path, fileio::VAL_READ_ONLY, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
            if (h < 0) return -1;
            while (fileio::ReadFile(h, block_.data(), kBlock) > 0) {
            }
            if (fileio::CloseFile(h) != 0) return -1;
        }
        if (!writeInPlace(fileBytes)) return -1;
        if (list_.size() < listBytes) list_.resize(listBytes);
        std::memset(list_.data(), ++fill_, listBytes);
        benchmark::DoNotOptimize(list_.data());
        return processCpuMilliseconds() - start;
    }

    // The rules floor: the same reads, with plain(record, output) for every
    // record of recordSize bytes read (the blocks read are then whole records,
    // just under 128 KB), where plain puts its output records into the list
    // (output.append), which goes to the scratch file in place in runs of
    // 128 KB while they are still in the cache. -1 where more than listBytes
    // were put. The list stays for plainList().
    template <class Plain>
    double cpuMillisecondsOfPlainLoop(const std::vector<std::string>& files, size_t listBytes, size_t recordSize,
                                      Plain& plain) {
        if (list_.size() < listBytes) list_.resize(listBytes);
        const double start = processCpuMilliseconds();
        const int out = fileio::OpenFile(scratch_, fileio::VAL_READ_WRITE, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
        if (out < 0) return -1;
        PlainOutput output(list_.data(), listBytes, out);
        const long block = kBlock / static_cast<long>(recordSize) * static_cast<long>(recordSize);
        bool ok = true;
        for (const auto& path : files) {
            const int h = fileio::OpenFile(path, fileio::VAL_READ_ONLY, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
            if (h < 0) {
                ok = false;
                break;
            }
            for (long n; (n = fileio::ReadFile(h, block_.data(), block)) > 0;)
                for (long at = 0; at + static_cast<long>(recordSize) <= n; at += static_cast<long>(recordSize))
                    plain(block_.data() + at, output);
            ok = fileio::CloseFile(h) == 0 && ok;
        }
        ok = output.finish() && ok;
        ok = fileio::CloseFile(out) == 0 && ok;
        plainBytes_ = output.size();
        const double ms = processCpuMilliseconds() - start;
        return ok ? ms : -1;
    }
    // The output records the last plain loop put.
    std::span<const uint8_t> plainList() const { return {list_.data(), plainBytes_}; }

    // The output records of a plain loop: in the floor's list, written in runs.
    class PlainOutput {
    public:
        PlainOutput(uint8_t* list, size_t capacity, int file) : list_(list), capacity_(capacity), file_(file) {}
        // Room for one output record of bytes, or null when the list is full.
        uint8_t* append(size_t bytes) {
            if (capacity_ - size_ < bytes) {
                full_ = true;
                return nullptr;
            }
            uint8_t* at = list_ + size_;
            size_ += bytes;
            if (size_ - written_ >= static_cast<size_t>(kBlock)) writeRun();
            return at;
        }
        size_t size() const { return size_; }
        // Writes the last run and cuts the file to the list's bytes.
        bool finish() {
            writeRun();
            return ok_ && !full_ && fileio::TruncateFile(file_, static_cast<long long>(size_)) == 0;
        }

    private:
        void writeRun() {
            const long n = static_cast<long>(size_ - written_);
            if (n > 0) ok_ = fileio::WriteFile(file_, list_ + written_, n) == n && ok_;
            written_ = size_;
        }
        uint8_t* list_;
        size_t capacity_, size_ = 0, written_ = 0;
        int file_;
        bool ok_ = true, full_ = false;
    };

private:
    static constexpr long kBlock = 128 * 1024;

    bool writeInPlace(long long bytes) {
        const int h = fileio::OpenFile(scratch_, fileio::VAL_READ_WRITE, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
        if (h < 0) return false;
        bool ok = true;
        for (long long left = bytes; ok && left > 0; left -= kBlock) {
            const long n = left < kBlock ? static_cast<long>(left) : kBlock;
            ok = fileio::WriteFile(h, block_.data(), n) == n;
        }
        ok = ok && fileio::TruncateFile(h, bytes) == 0;
        return fileio::CloseFile(h) == 0 && ok;
    }

    std::string scratch_;
    std::vector<uint8_t> block_, list_;
    int fill_ = 0;
    size_t plainBytes_ = 0;
};

// No rules floor: the preparation is set against the floor alone.
struct NoRulesFloor {
    template <class Result>
    double operator()(const Result&, long long, size_t) const {
        return 0;
    }
};

// Times prepare() per iteration and the floor right after it, and reports
// both CPU times and their ratio: prep_cpu_ms, floor_cpu_ms, to_floor.
// sizes(result) gives the working file's and the list's bytes. A rules
// floor, rulesFloor(result, fileBytes, listBytes) giving its CPU ms (or -1
// where its outcome is not the result's), is measured
// right after the floor: rules_floor_cpu_ms, to_rules_floor (the preparation
// over it) and rules_to_floor (it over the floor: the best ratio to the
// floor the definition leaves on this machine).
template <class Prepare, class Sizes, class RulesFloor = NoRulesFloor>
void timeAgainstFloor(benchmark::State& state, PreparationFloor& floor, const std::vector<std::string>& files,
                      Prepare prepare, Sizes sizes, RulesFloor rulesFloor = {}) {
    constexpr bool withRules = !std::is_same_v<RulesFloor, NoRulesFloor>;
    double prep = 0, floorMs = 0, rulesMs = 0;
    bool warm = false;
    for (auto _ : state) {
        const double start = processCpuMilliseconds();
        auto result = prepare();
        prep += processCpuMilliseconds() - start;
        state.PauseTiming();
        const auto [fileBytes, listBytes] = sizes(result);
        // The floor's list and scratch file take their size at its first run,
        // whose first touch of their pages is no part of the floor.
        if (!warm && floor.cpuMilliseconds(files, fileBytes, listBytes) >= 0) warm = true;
        const double f = floor.cpuMilliseconds(files, fileBytes, listBytes);
        const double r = withRules ? rulesFloor(result, fileBytes, listBytes) : 0;
        if (f < 0 || r < 0) {
            state.SkipWithError("the floor could not be measured, or its outcome differs");
            break;
        }
        floorMs += f;
        rulesMs += r;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["prep_cpu_ms"] = prep / n;
    state.counters["floor_cpu_ms"] = floorMs / n;
    state.counters["to_floor"] = floorMs > 0 ? prep / floorMs : 0;
    if constexpr (withRules) {
        state.counters["rules_floor_cpu_ms"] = rulesMs / n;
        state.counters["to_rules_floor"] = rulesMs > 0 ? prep / rulesMs : 0;
        state.counters["rules_to_floor"] = floorMs > 0 ? rulesMs / floorMs : 0;
    }
}

}  // namespace kdbench
