#pragma once
// Record counts of a project's part files and the labels of the time overview
// (the analysis panel's graph whose X coordinate is the global record number).
// The caller applies the result to the graph: clear its X labels, set manual
// X scaling when asked, add each label at its value.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace viewer {

struct OverviewLabel {
    double value = 0;      // X position on the overview
    int32_t timeWord = 0;  // TIME of the record the label shows
    int32_t dateWord = 0;  // and its DATE
};

struct TimeAxis {
    bool setScaling = false;  // set the X axis to manual scaling xMin..xMax
    double xMin = 0, xMax = 0;
    std::vector<OverviewLabel> labels;
};

// The pause after a probe of the count, told how many parts are counted so
// far; it waits the seconds given (the user-interface thread serves its
// windows meanwhile). Empty: a plain wait on the injectable clock.
using ProbeWait = std::function<void(size_t counted, double seconds)>;

// Entry k: whole records in "<base>_<k>.kdr" (size / 1196). Counting stops at
// the first file whose size cannot be read; later entries stay 0. Waits 0.1 s
// after every probe, the failing one included.
void CountRecordsPerFile(const std::string& base, std::vector<int32_t>& recordsPerFile, const ProbeWait& wait = {});

// Mode 1: counts the records into recordsPerFile (its size is the number of
// parts the header announces) and labels the whole project. Mode 0: labels
// the X range the overview shows now (visibleXMin..visibleXMax). Any other
// mode only clears the labels. A label whose record cannot be read is left out.
TimeAxis CalculateTimeAxis(const std::string& headerPath, int mode, std::vector<int32_t>& recordsPerFile,
                           double visibleXMin = 0, double visibleXMax = 0, const ProbeWait& wait = {});

}  // namespace viewer
