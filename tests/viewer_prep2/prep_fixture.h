#pragma once
// Hand-made part files for the preparations: records stamped on 2024-03-05,
// written back to back with the shared encoders, in a private folder with
// scripted popups and a scripted progress dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/fileio/fileio.h"
#include "platform/list/list.h"
#include "platform/ui/scripted_host.h"
#include "shared/datetime_words.h"
#include "shared/records.h"
#include "tests/support/temp_folder.h"
#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"

namespace prep2test {

inline int32_t dateWord() { return kd::makeDateWord(2024, 3, 5); }
int32_t timeWord(int secondOfDay);

// A cycle header at that second with the counter, state and Pst countdown given.
kd::CycleHeader header(int secondOfDay, float count, int32_t fsta = 2, int32_t fstr = 0);

// Records one storage interval si apart: COUNT grows by 5 x si, FSTR falls
// within a flicker interval of 600 s, every value of record r is base + r.
std::vector<kd::IntervalRecord> steadyIntervals(int n, float si, int secondOfDay = 36000, float base = 0);

template <class R>
std::vector<uint8_t> bytesOf(const std::vector<R>& records, size_t trailingBytes = 0) {
    std::vector<uint8_t> out;
    for (const R& r : records) {
        const auto b = kd::toBytes(r);
        out.insert(out.end(), b.begin(), b.end());
    }
    out.insert(out.end(), trailingBytes, uint8_t{0x5A});
    return out;
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> readBytes(const std::string& path);
long long fileSize(const std::string& path);  // -1 when missing

template <class T>
std::vector<T> itemsOf(const lst::ListType& list) {
    const auto s = lst::ListItemsAs<T>(list);
    return {s.begin(), s.end()};
}

// Records what it is asked; cancels from the n-th update or poll on (0: never).
class ScriptedProgress final : public viewer::Progress {
public:
    explicit ScriptedProgress(int cancelAt = 0) : cancelAt_(cancelAt) {}
    void open(const std::string& t, const std::string& l, const std::string& c) override;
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

// A project "site.hdr" in a private folder; input windows its part files.
struct PrepTest : ::testing::Test {
    kdtest::TempFolder tmp;
    ui::ScriptedHost popups;
    ui::ScopedHost scopedPopups{popups};
    std::string header = tmp.file("site.hdr");
    std::string base = tmp.file("site");
    viewer::PrepareInput input;

    PrepTest() {
        input.projectPath = header;
        input.storageInterval = 1.0f;
        input.flickerInterval = 600;
        input.analysisResolution = 1.0f;
    }

    // Writes "<base>_<k>.kdr" for each part and windows all their records.
    void writeIntervalParts(const std::vector<std::vector<kd::IntervalRecord>>& parts);

    std::vector<std::string> messages() const;
};

}  // namespace prep2test
