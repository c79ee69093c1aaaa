#include "viewer/en50160/en_preparation.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/popup.h"
#include "shared/byte_order.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "shared/working_files.h"
#include "viewer/en50160/en_record.h"
#include "viewer/prepare/analysis_kind.h"
#include "viewer/prepare/missing_value.h"
#include "viewer/prepare/step_counter.h"
#include "viewer/prepare/stop_messages.h"
#include "viewer/prepare/symmetrical_components.h"
#include "viewer/prepare/working_file.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/project/record_locator.h"

namespace viewer {
namespace {

static_assert(kd::workingFileKind(AnalysisEN50160)->recordSize == kENRecordSize);

constexpr int kBlockSeconds = 600;
constexpr float kSlotSeconds = 9.9f;
constexpr int kMeanValues = 3 + 3 + 120;  // U, Uthd, Uharm in that order

float valueAt(std::span<const uint8_t> record, int number) {
    return kd::getF32(record.data() + kd::kMeasuredValuesOffset + 4 * static_cast<size_t>(number));
}

int percentOf(int64_t percent) { return static_cast<int>(std::clamp<int64_t>(percent, 0, 100)); }

// The words of a cycle header that the step rule and the blocks read; the
// header's other words are never looked at here.
void decodeStepWords(const uint8_t* p, kd::CycleHeader& h) {
    h.date = kd::getI32(p + 0);
    h.time = kd::getI32(p + 4);
    h.count = kd::getF32(p + 8);
    h.fsta = kd::getI32(p + 16);
    h.fstr = kd::getI32(p + 24);
}

// The dialog is asked at the first step of a pass and then every 64 steps,
// or every step that ends about a minute of recording where steps are longer
// than a second: an ask costs more than a step's own work at 1-s storage or
// every cycle, and 64 steps take well under a millisecond, so a press is
// still seen at once.
class AskPacer {
public:
    explicit AskPacer(float stepSeconds)
        : every_(stepSeconds >= 1.0f ? std::max(1u, static_cast<unsigned>(64.0f / stepSeconds)) : 64u) {}
    bool due() {
        if (--left_ > 0) return false;
        left_ = every_;
        return true;
    }

private:
    unsigned every_;
    unsigned left_ = 1;
};

// U, Uthd and Uharm of one record in that order; true when any of them is
// missing. The flags are or-ed together without a branch per value, which
// the compiler does several lanes at a time.
bool loadMeanValues(const uint8_t* record, float (&x)[kMeanValues]) {
    const uint8_t* v = record + kd::kMeasuredValuesOffset;
    for (int p = 0; p < 3; ++p) {
        x[p] = kd::getF32(v + 4 * (kd::kVoltageRms + p));
        x[3 + p] = kd::getF32(v + 4 * (kd::kVoltageThd + p));
    }
    for (int i = 0; i < 120; ++i) x[6 + i] = kd::getF32(v + 4 * (kd::kVoltageHarmonics + i));
    uint32_t missing = 0;
    for (float value : x) missing |= isMissingBits(std::bit_cast<uint32_t>(value)) ? 1u : 0u;
    return missing != 0;
}

// The quadratic means of U, Uthd and Uharm and the mean unbalance factor of one
// block. A missing value is left out of its own mean only: each value counts
// the block's steps less the steps it was missing in.
class Block {
public:
    // The values of one record as read.
    void take(std::span<const uint8_t> record) {
        complete_ = !loadMeanValues(record.data(), x_);
        float phi[3];
        for (int p = 0; p < 3; ++p) phi[p] = valueAt(record, kd::kVoltageAngle + p);
        UnbalanceRecord components;
        CalculateRecordedUnbalance(components, x_, phi, angleTerms_);
        unbalance_ = components.unbalance;
    }

    void addStep() {
        ++steps_;
        if (complete_) {
            for (int i = 0; i < kMeanValues; ++i) squares_[i] += static_cast<double>(x_[i]) * x_[i];
        } else {
            for (int i = 0; i < kMeanValues; ++i) {
                if (isMissing(x_[i])) {
                    ++missing_[i];
                    continue;
                }
                squares_[i] += static_cast<double>(x_[i]) * x_[i];
            }
        }
        if (!isMissing(unbalance_)) {
            unbalanceSum_ += unbalance_;
            ++unbalanceCount_;
        }
    }

    // A voltage without any value stays missing (it counts outside its band);
    // THD and harmonics without any value are 0.0, never the marker.
    void fill(ENRecord& out) const {
        auto mean = [&](int i, float none) {
            const int count = steps_ - missing_[i];
            return count > 0 ? static_cast<float>(std::sqrt(squares_[i] / count)) : none;
        };
        for (int p = 0; p < 3; ++p) {
            out.U[p] = mean(p, MissingValueMarker());
            out.Uthd[p] = mean(3 + p, 0.0f);
            for (int h = 0; h < 40; ++h) out.Uharm[p][h] = mean(6 + 40 * p + h, 0.0f);
        }
        out.unbalance =
            unbalanceCount_ > 0 ? static_cast<float>(unbalanceSum_ / unbalanceCount_) : MissingValueMarker();
    }

    void reset() {
        std::fill(std::begin(squares_), std::end(squares_), 0.0);
        std::fill(std::begin(missing_), std::end(missing_), 0);
        steps_ = 0;
        unbalanceSum_ = 0.0;
        unbalanceCount_ = 0;
    }

private:
    float x_[kMeanValues] = {};
    bool complete_ = true;
    float unbalance_ = 0;
    AngleTermCache angleTerms_;  // over every block of the pass
    double squares_[kMeanValues] = {};
    int steps_ = 0;
    int missing_[kMeanValues] = {};
    double unbalanceSum_ = 0;
    int unbalanceCount_ = 0;
};

struct Window {
    int startFile = 0, endFile = -1;
    int32_t startRec = 0, endRec = -1;
};

std::optional<Window> locateWindow(const PrepareInput& in) {
    const int64_t last = std::min<int64_t>(in.rangeEnd, totalRecords(in.recordsPerFile) - 1);
    if (in.rangeStart > last) return std::nullopt;
    const auto a = locate(in.recordsPerFile, in.rangeStart);
    const auto b = locate(in.recordsPerFile, last);
    if (!a || !b) return std::nullopt;
    return Window{a->part, b->part, a->record, b->record};
}

void report(const char* title, const char* text) { ui::MessagePopup(title, text); }

bool cancelNow(ENPrepareResult& result) {
    reportStopped();
    result.status = ENPrepareStatus::Cancelled;
    return true;
}

// First pass: the closed blocks into the list. False when cancelled or out
// of memory.
bool buildBlocks(const PrepareInput& in, const std::string& base, const Window& w, ENPrepareResult& result,
                 Progress& progress) {
    ProgressScope dialog(progress, kENMeasuredTitle, "Percent Complete", "Cancel");
    PartRunReader reader(base, std::string(kd::kIntervalExt), kd::kIntervalRecordSize, w.startFile, w.startRec,
                         w.endFile, w.endRec);
    StepCounter counter({.repeatsSkippedWhateverStatus = true}, in.storageInterval, in.flickerInterval);
    const int64_t span = std::max<int64_t>(1, int64_t{in.rangeEnd} - in.rangeStart);
    const bool everyRecordCloses = in.storageInterval == 600.0f;
    Block block;
    int64_t blockSeconds = 0;
    int64_t processed = 0;
    AskPacer asks(in.storageInterval);
    kd::CycleHeader h;
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        decodeStepWords(bytes.data(), h);
        const StepCount st = counter.next(h);
        if (st.skip) continue;
        blockSeconds += st.elapsed;
        if (st.n >= 1) {
            block.take(bytes);
            ++processed;
        }
        for (int k = 1; k <= st.n; ++k) {
            if (asks.due() && dialog.show(percentOf(100 * processed / span))) return !cancelNow(result);
            block.addStep();
            if (blockSeconds < kBlockSeconds && !everyRecordCloses) continue;
            ENRecord out;
            block.fill(out);
            for (int p = 0; p < 3; ++p) {
                const float plt = valueAt(bytes, kd::kFlicker + p);
                out.Plt[p] = isMissing(plt) ? 0.0f : plt;
            }
            out.date = h.date;
            out.time = h.time;
            if (lst::ListInsert(result.recordList, out) != lst::LIST_OK) {
                reportNoMemory();
                result.status = ENPrepareStatus::NoMemory;
                return false;
            }
            block.reset();
            blockSeconds = 0;
        }
    }
    result.blocks = lst::ListNumItems(result.recordList);
    return true;
}

// Second pass: the n-th complete group of sixty ten-second slots gives the
// frequencies of the n-th record. False when cancelled.
bool fillFrequencies(const PrepareInput& in, const std::string& base, const Window& w, ENPrepareResult& result,
                     WorkingFileWriter& working, Progress& progress) {
    ProgressScope dialog(progress, kENFrequencyTitle, "Percent Complete", "Cancel");
    const int64_t startFreq = cycleRecordIndex(w.startRec, in.storageInterval);
    const int64_t endFreq = cycleRecordIndex(w.endRec, in.storageInterval);
    PartRunReader reader(base, std::string(kd::kFrequencyExt), kd::kFrequencyRecordSize, w.startFile, startFreq,
                         w.endFile, endFreq);
    float means[kENSlots] = {};
    double sum = 0;
    int slot = 0, slotSteps = 0;
    float slotSeconds = 0;
    size_t filling = 0;
    // Frequency records come every cycle: no scaling by the storage interval,
    // and a record after a gap counts every missed cycle whatever its FSTA.
    StepCounter counter({.repeatsSkippedWhateverStatus = true, .gapsWhateverStatus = true}, 0.2f, in.flickerInterval);
    int shownFile = -1;
    uint8_t encoded[kENRecordSize];
    AskPacer asks(0.2f);
    kd::CycleHeader h;
    for (auto bytes = reader.next(); !bytes.empty(); bytes = reader.next()) {
        if (reader.file() != shownFile) {
            shownFile = reader.file();
            if (w.endFile > w.startFile &&
                dialog.show(percentOf(100 * int64_t{shownFile - w.startFile} / (w.endFile - w.startFile))))
                return !cancelNow(result);
        }
        decodeStepWords(bytes.data(), h);
        const StepCount st = counter.next(h);
        if (st.skip) continue;  // the same cycle again
        const float frequency = kd::getF32(bytes.data() + kd::kCycleHeaderSize);
        slotSeconds += static_cast<float>(st.elapsed);
        for (int k = 1; k <= st.n; ++k) {
            if (asks.due() && dialog.cancelled()) return !cancelNow(result);
            ++slotSteps;
            sum += frequency;
            if (slotSeconds < kSlotSeconds) continue;
            means[slot] = static_cast<float>(sum / slotSteps);
            sum = 0;
            ++slot;
            slotSteps = 0;
            slotSeconds = 0.0f;
            if (slot < kENSlots) continue;
            slot = 0;
            ++filling;
            ENRecord r;
            if (lst::ListGet(result.recordList, r, static_cast<int>(filling)) != lst::LIST_OK) continue;
            for (auto& row : r.freq) std::copy(std::begin(means), std::end(means), row);
            lst::ListReplaceItem(result.recordList, &r, static_cast<int>(filling));
            encode(r, encoded);
            working.write(encoded, sizeof encoded);
            result.filled = filling;
        }
    }
    return true;
}

}  // namespace

ENPrepareResult PrepareENBuffer(const PrepareInput& in, Progress& progress) {
    ENPrepareResult result;
    const std::string base = fileio::headerBaseName(in.projectPath);
    if (!fileio::FileExists(kd::numberedFile(base, 0, kd::kFrequencyExt))) {
        report("No frequency values saved", "This kind of analysis is not available.");
        result.status = ENPrepareStatus::NoFrequencyFile;
        return result;
    }
    result.recordList = lst::ListCreate(kENRecordSize);
    if (!result.recordList) {
        reportNoMemory();
        result.status = ENPrepareStatus::NoMemory;
        return result;
    }
    WorkingFileWriter working(base + kd::workingFileSuffix(AnalysisEN50160));
    const std::optional<Window> window = locateWindow(in);
    if (window && (!buildBlocks(in, base, *window, result, progress) ||
                   (result.blocks > 0 && !fillFrequencies(in, base, *window, result, working, progress)))) {
        return result;
    }
    if (result.blocks == 0) {
        report("Not enough data", "The window holds no complete ten-minute block.");
        result.status = ENPrepareStatus::NoBlocks;
        return result;
    }
    while (lst::ListNumItems(result.recordList) > result.filled)
        lst::ListRemoveItem(result.recordList, nullptr, lst::END_OF_LIST);
    if (result.filled == 0) {
        report("No frequency values saved", "The frequency values of the window do not fill a ten-minute block.");
        result.status = ENPrepareStatus::NoFrequencies;
        return result;
    }
    result.workingFileWritten = commitWorkingFile(working);
    return result;
}

}  // namespace viewer
