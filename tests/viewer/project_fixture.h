#pragma once
// Hand-made project files for the viewer's tests: interval, half-wave and
// frequency part files written record by record with the shared encoders.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/scripted_host.h"
#include "shared/records.h"
#include "tests/support/temp_folder.h"
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"

namespace viewertest {

// An interval record stamped at day 2024-03-05, the given seconds of the day
// (wrapping at midnight), with COUNT, FSTA and FSTR as given.
kd::IntervalRecord intervalRecord(int secondOfDay, float count, int32_t fsta = 2, int32_t fstr = 0);

// n consecutive records of one storage interval si (seconds), starting at
// secondOfDay; COUNT grows by 5 x si per record, FSTR falls by si within a
// flicker interval fi; value v[i] of record r is base + r.
std::vector<kd::IntervalRecord> steadyRecords(int n, float si, int fi, int secondOfDay = 36000, float base = 0);

std::vector<uint8_t> bytesOf(const std::vector<kd::IntervalRecord>& records);

// Writes "<base>_<k>.kdr" (and .kdw / .kdf with 5 x si cycle records per
// interval record, stamped like the interval they belong to).
void writeIntervalPart(const std::string& base, int k, const std::vector<kd::IntervalRecord>& records,
                       size_t trailingBytes = 0);
void writeCycleParts(const std::string& base, int k, const std::vector<kd::IntervalRecord>& records, float si);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readFile(const std::string& path);

// A progress dialog that records what it was asked and cancels at the n-th
// update or poll (0: never).
class ScriptedProgress final : public viewer::Progress {
public:
    explicit ScriptedProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
    void open(const std::string& title, const std::string& label, const std::string& cancelText) override;
    bool update(int percent) override;
    bool cancelled() override;
    void close() override { ++closed; }

    std::string title, label, cancelText;
    std::vector<int> percents;
    int checks = 0, opened = 0, closed = 0;

private:
    bool check();
    int cancelAt_;
};


// A project folder with a header path, scripted popups and a window input
// that follows the part files written.
struct ProjectTest : ::testing::Test {
    kdtest::TempFolder tmp;
    ui::ScriptedHost popups;
    ui::ScopedHost scopedPopups{popups};
    std::string header = tmp.file("site.hdr");
    std::string base = tmp.file("site");
    viewer::PrepareInput input;

    ProjectTest() {
        input.projectPath = header;
        input.storageInterval = 1.0f;
        input.flickerInterval = 600;
        input.analysisResolution = 1.0f;
    }
    // Writes the parts and sets the window to all of their records.
    void writeWindow(const std::vector<std::vector<kd::IntervalRecord>>& parts) {
        input.recordsPerFile.clear();
        for (size_t k = 0; k < parts.size(); ++k) {
            writeIntervalPart(base, static_cast<int>(k), parts[k]);
            input.recordsPerFile.push_back(static_cast<int32_t>(parts[k].size()));
        }
        int32_t n = 0;
        for (auto c : input.recordsPerFile) n += c;
        input.rangeStart = 0;
        input.rangeEnd = n - 1;
    }
};

}  // namespace viewertest
