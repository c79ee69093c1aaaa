#pragma once
// The small valid project the evaluation road runs on: written once per
// process by the generator (a minute of each kind of event, eight hours of
// silence, another two minutes, so EN 50160 accepts it), given event files,
// a parent counter and the viewer's settings, then evaluated once so that
// its working files and kept dips exist. Every run starts from these bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/fileio/fileio.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "sim/generator/project_generator.h"
#include "sim/scenario.h"
#include "viewer/settings/viewer_settings.h"

namespace fuzz {

// Paths relative to the process's folder, with their bytes.
using FileSet = std::map<std::string, std::vector<uint8_t>>;

inline std::string projectFolder() { return folder() + "project/"; }
inline std::string projectBase() { return projectFolder() + "gen_0"; }
// The header the file selection answers: the parent of gen_0, whose counter names it.
inline std::string parentHeader() { return projectFolder() + "gen.hdr"; }

inline std::vector<uint8_t> mustRead(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!fileio::ReadWholeFile(path, bytes)) std::abort();
    return bytes;
}

inline void mustWrite(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (!fileio::WriteWholeFile(path, bytes.data(), bytes.size())) std::abort();
}

// The interval records of the first minute of the generated project (its first parts).
inline std::vector<kd::IntervalRecord> firstIntervalRecords() {
    std::vector<kd::IntervalRecord> out;
    for (int part = 0; out.size() < 6; ++part) {
        const std::vector<uint8_t> bytes = mustRead(kd::numberedFile(projectBase(), part, kd::kIntervalExt));
        for (size_t at = 0; at + kd::kIntervalRecordSize <= bytes.size(); at += kd::kIntervalRecordSize) {
            kd::IntervalRecord r;
            if (!kd::decode(std::span<const uint8_t>(bytes.data() + at, kd::kIntervalRecordSize), r)) std::abort();
            out.push_back(r);
        }
    }
    return out;
}

template <class R>
std::vector<uint8_t> recordBytes(const std::vector<R>& records) {
    std::vector<uint8_t> out;
    for (const R& r : records) {
        const std::vector<uint8_t> b = kd::toBytes(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// Two r.m.s. event files, one signalling event and one waveform event of
// three sine channels, stamped with the first minute's records.
inline void writeEventFiles() {
    const std::vector<kd::IntervalRecord> records = firstIntervalRecords();
    const std::string base = projectBase();
    for (int file = 0; file < 2; ++file) {
        const auto from = records.begin() + 2 * file;
        mustWrite(kd::numberedFile(base, file, kd::kRmsEventExt), recordBytes(std::vector(from, from + 3)));
    }
    std::vector<kd::SignallingRecord> signalling;
    for (size_t i = 3; i < 6; ++i) signalling.push_back({records[i].header, {4.0f, 4.1f, 4.2f}});
    mustWrite(kd::numberedFile(base, 0, kd::kSignallingEventExt), recordBytes(signalling));

    kd::WaveformEventFile wave;
    const kd::CycleHeader& trigger = records[1].header;
    wave.header = {trigger.date, trigger.time, trigger.fltr, 2, 3, -100, 99, 10000.0f};
    for (int channel = 0; channel < 3; ++channel)
        for (int s = -100; s < 100; ++s)
            wave.samples.push_back(
                static_cast<float>(325.0 * std::sin(2 * M_PI * (50.0 * s / 10000.0 + channel / 3.0))));
    mustWrite(kd::numberedFile(base, 0, kd::kWaveformEventExt), kd::encode(wave));

    const std::string header = kd::headerFile(base);
    if (kd::updateHeaderCounter(header, kd::HeaderCounter::LastRmsEventIndex, 1) != 0 ||
        kd::updateHeaderCounter(header, kd::HeaderCounter::LastWaveformEventIndex, 0) != 0)
        std::abort();
}

inline void generateProject() {
    sim::Scenario scenario;
    if (!sim::loadScenario("events", scenario).empty()) std::abort();
    sim::GeneratorOptions options;
    options.folder = projectFolder();
    options.name = "gen";
    // The ten-minute blocks from 08:10 on hold one second of every ten:
    // enough for EN 50160's slots, a tenth of the cycles to read.
    constexpr double block = 8 * 3600 + 600;
    options.hours = (block + 900) / 3600.0;
    options.storageInterval = 10;
    options.fileSetLength = 100;
    options.gaps = {{60, block - 60}};
    for (int slot = 0; slot < 90; ++slot) options.gaps.push_back({block + 10 * slot + 1, 9});
    sim::GeneratedProject project;
    if (!sim::generateProject(scenario, options, project).empty()) std::abort();
    writeEventFiles();
    // The parent "gen" with child 0, the generated project.
    mustWrite(projectFolder() + "gencounter.bin", {0, 0, 0, 0});
    viewer::ViewerSettingsRecord settings;
    if (viewer::SaveIniFile(settings) != 0) std::abort();
}

// The program folder's settings and every file of the project folder, by
// path relative to the process's folder.
inline FileSet snapshotFiles() {
    FileSet files{{"kd_ini.bin", mustRead(folder() + "kd_ini.bin")}};
    for (const auto& entry : std::filesystem::directory_iterator(projectFolder()))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder()).string()] = mustRead(entry.path().string());
    return files;
}

// Where a sub-project goes.
inline std::string subProjectFolder() { return folder() + "sub/"; }

// The process's folder holds exactly these files again (and an empty
// sub-project folder): nothing a run wrote stays for the next.
inline void restoreFiles(const FileSet& files) {
    for (const auto& entry : std::filesystem::directory_iterator(folder())) std::filesystem::remove_all(entry.path());
    std::filesystem::create_directories(projectFolder());
    std::filesystem::create_directories(subProjectFolder());
    for (const auto& [name, bytes] : files) mustWrite(folder() + name, bytes);
}

}  // namespace fuzz
