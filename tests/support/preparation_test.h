#pragma once
// The viewer's preparations over hand-made interval part files: a project
// folder, a preparation input that windows the parts written, and a progress
// dialog that follows a script. Header-only, for the viewer's suites.
#include <cstdint>
#include <string>
#include <vector>

#include "shared/project_files.h"
#include "shared/records.h"
#include "tests/support/byte_files.h"
#include "tests/support/project_folder_test.h"
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"

namespace kdtest {

// Records what it is asked; cancels from the n-th update or poll on (0: never).
class ScriptedProgress final : public viewer::Progress {
public:
    explicit ScriptedProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
    void open(const std::string& t, const std::string& l, const std::string& c) override {
        title = t;
        label = l;
        cancelText = c;
        ++opened;
    }
    bool update(int percent) override {
        percents.push_back(percent);
        return check();
    }
    bool cancelled() override { return check(); }
    void close() override { ++closed; }

    std::string title, label, cancelText;
    std::vector<int> percents;
    int checks = 0, opened = 0, closed = 0;

private:
    bool check() {
        ++checks;
        return cancelAt_ > 0 && checks >= cancelAt_;
    }
    int cancelAt_;
};

// 1-s storage, 10-min flicker intervals, a resolution of one record.
struct PreparationTest : ProjectFolderTest {
    viewer::PrepareInput input;

    PreparationTest() {
        input.projectPath = header;
        input.storageInterval = 1.0f;
        input.flickerInterval = 600;
        input.analysisResolution = 1.0f;
    }
    // Writes "<base>_<k>.kdr" for each part and windows all their records.
    void writeIntervalParts(const std::vector<std::vector<kd::IntervalRecord>>& parts) {
        input.recordsPerFile.clear();
        int32_t n = 0;
        for (size_t k = 0; k < parts.size(); ++k) {
            writeBytes(kd::numberedFile(base, static_cast<int>(k), kd::kIntervalExt), bytesOf(parts[k]));
            input.recordsPerFile.push_back(static_cast<int32_t>(parts[k].size()));
            n += static_cast<int32_t>(parts[k].size());
        }
        input.rangeStart = 0;
        input.rangeEnd = n - 1;
    }
};

}  // namespace kdtest
