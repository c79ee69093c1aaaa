#pragma once
// Hand-made projects for the evaluation tests: interval, frequency and
// half-wave part files written record by record with the shared encoders into
// a private temporary folder, popups answered by a script.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/records.h"
#include "tests/support/byte_files.h"
#include "tests/support/project_folder_test.h"
#include "viewer/dips/dip_swell_file.h"
#include "viewer/prepare/progress.h"

namespace evaltest {

// Date and time words of a second counted from 2024-03-05 00:00:00 (one day at most).
int32_t dateOf(int64_t second);
int32_t timeOf(int64_t second);

// A healthy supply as the analyzer reports it: 230 V, phase 2 at +120 degrees
// and phase 3 at -120 degrees, THD 3 %, harmonics 2-40 at 0.1 % of the
// fundamental, Pst 0.5.
void healthyValues(kd::IntervalRecord& r);

struct Recording {
    float storageInterval = 60;  // s
    int32_t flickerInterval = 600;
    // Adjusts the values of interval record r (global number) after healthyValues.
    std::function<void(int64_t r, kd::IntervalRecord&)> values;
    // The frequency of cycle c (global, five per second).
    std::function<float(int64_t c)> frequency;
};

// Writes parts of the given interval-record counts ("<base>_<k>.kdr" and the
// ".kdf" of 5 x storageInterval cycles per interval record); returns the counts.
std::vector<int32_t> writeRecording(const std::string& base, const Recording& rec, const std::vector<int32_t>& parts);

// Half-wave records of a triplet sequence (20 per record, five records per
// second from second 36000 on), written as "<base>_<k>.kdw".
void writeHalfWaves(const std::string& base, int k, const std::vector<viewer::Triplet>& halfWaves,
                    int64_t firstRecord = 0);

using kdtest::readBytes;
using kdtest::writeBytes;

// Cancels at the n-th update or poll (0: never) and records the dialogs.
class ScriptedProgress final : public viewer::Progress {
public:
    explicit ScriptedProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
    void open(const std::string& title, const std::string&, const std::string&) override { titles.push_back(title); }
    bool update(int percent) override {
        percents.push_back(percent);
        return check();
    }
    bool cancelled() override { return check(); }
    void close() override { ++closed; }

    std::vector<std::string> titles;
    std::vector<int> percents;
    int closed = 0;

private:
    bool check() { return cancelAt_ > 0 && ++checks_ >= cancelAt_; }
    int cancelAt_;
    int checks_ = 0;
};

// A project "site.hdr" in a private folder; messages() lists the message popups.
using EvalTest = kdtest::ProjectFolderTest;

}  // namespace evaltest
