/*
 * Prints to stdout what a recorded project holds and how the viewer judged it. printProject reads
 * the header, counts each part set's records by dividing its file sizes by the record sizes, and
 * counts the numbered event files. printEvaluation lists the EN 50160 lamps, the protocol rows and
 * the dip and swell counts of a ProjectEvaluation, then the reports and messages. printViewerWay
 * says where the viewer program is and which headers to open in it.
 */
#include "apps/demo/demo_report.h"

#include <cstdio>
#include <string_view>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "shared/time_text.h"

namespace demo {
namespace {

long long sizeOf(const std::string& path) {
    long long size = 0;
    // A missing file gives -1 rather than 0.
    return fileio::FileExists(path, &size) ? size : -1;
}

int countFiles(const std::string& base, std::string_view ext) {
    int n = 0;
    while (fileio::FileExists(kd::numberedFile(base, n, ext))) ++n;
    return n;
}

}  // namespace

void printProject(const std::string& base, double seconds) {
    kd::ProjectHeader h;
    std::string error;
    if (!kd::readProjectHeader(kd::headerFile(base), h, error)) {
        std::printf("kddemo: the header cannot be read: %s\n", error.c_str());
        return;
    }
    std::printf("\nProject %s\n", kd::headerFile(base).c_str());
    std::printf(
        "  recorded in %.1f s; header: status %d, newest part set %d, r.m.s. event file %d, "
        "waveform file %d\n",
        seconds, h.runningStatus, h.lastPartIndex, h.lastRmsEventIndex, h.lastWaveformEventIndex);
    long long cycles = 0;
    // Part sets run from 0 to lastPartIndex inclusive; a negative index prints none.
    for (int k = 0; k <= h.lastPartIndex; ++k) {
        const kd::PartSet part = kd::partSetFiles(base, k);
        const long long intervals = sizeOf(part.interval) / static_cast<long long>(kd::kIntervalRecordSize);
        const long long halfWaves = sizeOf(part.halfWave) / static_cast<long long>(kd::kHalfWaveRecordSize);
        const long long frequencies = sizeOf(part.frequency) / static_cast<long long>(kd::kFrequencyRecordSize);
        // The cycle total is the number of half-wave records over all part sets.
        cycles += halfWaves;
        std::printf("  part set %d: %lld interval records, %lld half-wave and %lld frequency records\n", k, intervals,
                    halfWaves, frequencies);
    }
    std::printf("  %lld cycles (%s of measuring)\n", cycles, kd::Time2Asc(static_cast<long>(cycles / 5)).c_str());
    std::printf("  event files: %d r.m.s. (.ev), %d signalling (.evf), %d waveform (.evn)\n",
                countFiles(base, kd::kRmsEventExt), countFiles(base, kd::kSignallingEventExt),
                countFiles(base, kd::kWaveformEventExt));
}

void printEvaluation(const viewer::ProjectEvaluation& e) {
    if (!e.opened) {
        std::printf("\nThe viewer could not open the project.\n");
    } else {
        std::printf("\nEvaluation in the viewer: whole project, %s till %s (%s)\n", e.firstRecord.c_str(),
                    e.lastRecord.c_str(), e.duration.c_str());
        // No lamps means no protocol was made; the start function's result is printed instead.
        if (e.lamps.empty()) {
            std::printf("  EN 50160: no protocol (start returned %d)\n", e.enResult);
        } else {
            int passed = 0;
            for (const auto& lamp : e.lamps) passed += lamp.pass ? 1 : 0;
            std::printf("  EN 50160: %d of %zu criteria pass\n", passed, e.lamps.size());
            for (const auto& lamp : e.lamps)
                std::printf("    %-24s %s\n", lamp.label.c_str(), lamp.pass ? "pass" : "FAIL");
            // Harmonic orders only when one fails; the summary lamps stand for them.
            std::printf("  protocol rows:\n");
            int orders = 0;
            for (const auto& row : e.verdictRows) {
                // Rows containing " harm. " are counted as harmonic order rows and printed only
                // when they contain "fail"; every other row is printed.
                const bool order = row.find(" harm. ") != std::string::npos;
                orders += order ? 1 : 0;
                if (!order || row.find("fail") != std::string::npos) std::printf("    %s\n", row.c_str());
            }
            std::printf("    (%d harmonic order rows; failing ones shown)\n", orders);
        }
        std::printf("  dips and swells: %d dips, %d swells (start returned %d)\n", e.dips, e.swells, e.dipsResult);
    }
    // Report paths are printed even when the viewer could not open the project, as "(none)" when
    // empty.
    std::printf("  EN 50160 report: %s\n", e.enReport.empty() ? "(none)" : e.enReport.c_str());
    std::printf("  dips report:     %s\n", e.dipsReport.empty() ? "(none)" : e.dipsReport.c_str());
    for (const auto& m : e.messages) std::printf("  message: %s\n", m.c_str());
}

void printViewerWay(const std::string& programFolder, const std::vector<std::string>& headers) {
    std::string projects;
    // Several headers are joined with " or ".
    for (const std::string& h : headers) projects += (projects.empty() ? "" : " or ") + h;
    const std::string viewer = fileio::joinPath(programFolder, "kdview");
    // Without kdview beside the demo, the message says how to build it instead of how to start it.
    if (!fileio::FileExists(viewer)) {
        std::printf(
            "\nThe viewer is not built in %s (KD_BUILD_PROGRAMS=OFF); ./run demo builds it in build/release/apps, "
            "where it opens %s with Project > Open project...\n",
            programFolder.c_str(), projects.c_str());
        return;
    }
    std::printf(
        "\nThe programs are built in %s. To look at the project in the viewer's window: start %s and open %s "
        "(in the selection it starts with, or with Project > Open project...)\n",
        programFolder.c_str(), viewer.c_str(), projects.c_str());
}

}  // namespace demo
