#pragma once
// Dip and swell detection over the half-wave r.m.s. values of the window's
// ".kdw" part files: every event that lasts long enough becomes a file of its
// own ("<base>_<n>.dip", "<base>_<n>.swl") with its 100 half-waves of history.
#include <cstdint>
#include <string>
#include <vector>

#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"

namespace viewer {

struct DipScanInput {
    PrepareInput window;         // the project and its window, as every preparation takes them
    float dipLevel = 0;          // V: dipThreshold x referenceVoltage / 100
    float referenceVoltage = 0;  // V, written into every file; sets the swell level
    float dipThreshold = 0;      // %, written into every file
    int lineMode = 0;            // 0: phase voltages (the only mode)
    int fullPeriod = 0;          // 1: full-period values from pairs of half-waves
};

enum class DipScanStatus {
    Complete,          // the window was scanned
    KeptExisting,      // the user chose to analyse the files found
    InvalidReference,  // Un is not a positive number; nothing was changed
    NoHalfWaves,       // the window's first half-wave file is missing (or the window holds no record)
    Cancelled,         // the files of the events ended so far stay
    Declined,          // the question about the files found was closed with Esc; nothing changed
};

struct DipScanResult {
    DipScanStatus status = DipScanStatus::Complete;
    int dips = 0, swells = 0;     // files kept
    bool lastDipOpen = false;     // a dip was still open at the window's end (not kept)
    int64_t recordsScanned = 0;   // half-wave records read
    std::vector<int> shortParts;  // parts that held fewer records than the window expects
    int writeFailures = 0;        // event files that could not be written (none left behind; the first told)
    // 0 when scanned or kept, -1 otherwise (the launcher's result); a scan
    // that lost an event file holds fewer events than the window and has no
    // result either.
    int result() const {
        const bool scanned = status == DipScanStatus::Complete || status == DipScanStatus::KeptExisting;
        return scanned && writeFailures == 0 ? 0 : -1;
    }
};

inline constexpr const char* kDipQuestionTitle = "Load measured data";
inline constexpr const char* kDipQuestionText = "The files with calculated voltage dips/swells are found";
inline constexpr const char* kDipNewCalculation = "New calculation of voltage dips and swells";
inline constexpr const char* kDipKeepExisting = "Analysis of existing dips";

// Asks about existing results, deletes them, scans and shows the messages of a
// cancel or of a dip still open at the end.
DipScanResult CalculateDips(const DipScanInput& input, Progress& progress);

}  // namespace viewer
