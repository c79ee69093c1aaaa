#include "writer/project_writer.h"

#include <cmath>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/project_header.h"

namespace writer {
namespace {

using kd::kMeasuredValueCount;

constexpr double kSyncPeriodSeconds = 1.0;
// Cycles come on a 0.2-s grid; the margin keeps the clock's rounding from
// putting the sync on the sixth cycle instead of the fifth.
constexpr double kSyncPeriodMargin = 1e-6;

const std::array<kd::Aggregation, kMeasuredValueCount>& aggregationTable() {
    static const auto table = [] {
        std::array<kd::Aggregation, kMeasuredValueCount> t{};
        for (size_t v = 0; v < t.size(); ++v) t[v] = kd::aggregationOf(static_cast<int>(v));
        return t;
    }();
    return table;
}

}  // namespace

ProjectWriter::ProjectWriter(clk::Clock& syncClock) : syncClock_(syncClock), lastSync_(syncClock.monotonic()) {}

void ProjectWriter::flushAll() {
    for (RecordFile* f : {&f_id, &f_id0, &f_idf, &f_id_ev, &f_idr}) f->flush();
}

void ProjectWriter::closeAll() {
    for (RecordFile* f : {&f_id, &f_id0, &f_idf, &f_id_ev, &f_idr}) f->close();
}

// The records first, then the names of new files, then the header that
// counts them, so the header never names a file the disk does not hold.
void ProjectWriter::syncAll() {
    std::vector<std::string> paths;
    for (RecordFile* f : {&f_id, &f_id0, &f_idf, &f_id_ev, &f_idr}) f->takeUnsynced(paths);
    paths.insert(paths.end(), writtenUnsynced_.begin(), writtenUnsynced_.end());
    writtenUnsynced_.clear();
    if (namesChanged_ && !project_.base.empty()) {
        paths.push_back(fileio::folderOf(project_.base));
        paths.push_back(project_.header);
    }
    namesChanged_ = false;
    sync_.submit(paths);
    lastSync_ = syncClock_.monotonic();
}

void ProjectWriter::syncWhenDue() {
    if (syncClock_.monotonic() - lastSync_ >= kSyncPeriodSeconds - kSyncPeriodMargin) syncAll();
}

// Fresh state for the first cycle of a recording. Files a previous recording
// left open are closed, so none of its records is lost or shared.
void ProjectWriter::resetForNewRecording() {
    closeAll();
    nextPartSet_ = 0;
    setCycles_ = 0;
    nextRmsEventFile_ = 0;
    rmsEventRecords_ = 0;
    nextSignallingFile_ = 0;
    intervalCycles_ = 0;
    intervalTime_ = 0;
    intervalAccumulator_.fill(0.0f);
    // A snapshot of the previous recording skipped none of this one's cycles.
    snapshotBefore_ = false;
    // What the previous recording left unsynced goes to the disk now; the new
    // header was synced when it was created.
    syncAll();
}

void ProjectWriter::openRmsEventFile() {
    f_id_ev.open(kd::numberedFile(project_.base, nextRmsEventFile_, kd::kRmsEventExt));
    kd::updateHeaderCounter(project_.header, kd::HeaderCounter::LastRmsEventIndex, nextRmsEventFile_);
    ++nextRmsEventFile_;
    namesChanged_ = true;
}

// The counter is written once the set's files exist, so that it never names
// a set that a crash left without files.
void ProjectWriter::openPartSet() {
    const kd::PartSet files = kd::partSetFiles(project_.base, nextPartSet_);
    f_id.open(files.interval);
    f_id0.open(files.halfWave);
    f_idf.open(files.frequency);
    kd::updateHeaderCounter(project_.header, kd::HeaderCounter::LastPartIndex, nextPartSet_);
    ++nextPartSet_;
    namesChanged_ = true;
}

// Writes the running interval as one record under the header of the cycle at
// which it closes.
void ProjectWriter::closeInterval(const kd::CycleHeader& header) {
    const auto& kinds = aggregationTable();
    kd::IntervalRecord record;
    record.header = header;
    for (size_t v = 0; v < kMeasuredValueCount; ++v) {
        float& a = intervalAccumulator_[v];
        if (kinds[v] == kd::Aggregation::Quadratic) a = std::sqrt(a);
        record.values.v[v] = a;
    }
    f_id.writeRecord(record);
}

// Takes one cycle into the running interval; n is the new cycle count.
void ProjectWriter::accumulate(const kd::MeasuredValues& values, int n, bool longCycle) {
    const auto& kinds = aggregationTable();
    const float nf = static_cast<float>(n);
    // A long cycle, like the first of an interval, stands alone; for the first
    // this is what the running mean gives, without carrying a non-finite value
    // of the previous interval into the new one.
    const bool alone = longCycle || n == 1;
    for (size_t i = 0; i < kMeasuredValueCount; ++i) {
        const float v = values.v[i];
        float& a = intervalAccumulator_[i];
        switch (kinds[i]) {
        case kd::Aggregation::Quadratic:
            a = alone ? v * v : a * (nf - 1) / nf + v * v / nf;
            break;
        case kd::Aggregation::Linear:
            a = alone ? v : a * (nf - 1) / nf + v / nf;
            break;
        case kd::Aggregation::Last:
            a = v;
            break;
        }
    }
}

void ProjectWriter::writeInterval(float interval, float steps, const kd::InstrumentCycleRecord& c) {
    const bool longCycle = !(c.header.cycr <= 0.23f);
    if (interval <= 0.3f) {
        f_id.writeRecord(kd::toIntervalRecord(c));
        ++setCycles_;
        return;
    }
    if (snapshotBefore_)
        intervalTime_ += 0.2f * steps;
    else
        intervalTime_ += longCycle ? 0.2f : c.header.cycr;

    if (intervalTime_ >= interval - 0.1f) {
        closeInterval(c.header);
        const int n = intervalCycles_;
        intervalCycles_ = 0;
        intervalTime_ = 0;
        if (snapshotBefore_ && steps > 1) {
            // The cycles the snapshot skipped belong partly to the interval
            // just closed; the rest carries into the new one.
            const float g = std::trunc(0.2f * (static_cast<float>(n) + steps) / interval);
            intervalTime_ = 0.2f * (static_cast<float>(n) + steps - 1) - interval * g;
        }
    }
    ++intervalCycles_;
    accumulate(c.values, intervalCycles_, longCycle);
    ++setCycles_;
}

// Everything but the snapshot: every file of the cycle. False when the cycle
// is not to be written at all (the same cycle again after a snapshot).
bool ProjectWriter::writeCycle(const std::string& folder, const std::string& baseName, int mode, float interval,
                               const kd::MeasurementParameters& parameters, const kd::InstrumentCycleRecord& c,
                               int rmsEventFileSeconds, const CycleEvents& events) {
    if (mode == 0) resetForNewRecording();

    float steps = 1;
    if (snapshotBefore_) steps = kd::countDistance(countBase_, c.header.count);
    // Counting from the previous cycle keeps a request that stays pending over
    // several cycles from counting the same cycles again and again.
    countBase_ = c.header.count;
    if (steps == 0) return false;

    project_.base = kd::projectBase(folder, baseName);
    project_.header = kd::headerFile(project_.base);
    const bool rund = events.signalling;
    const bool rund0 = events.signallingBefore;
    const bool rmsEv = events.rmsEvent;
    const bool rmsEv0 = events.rmsEventBefore;

    if (rund && !rund0) {
        f_idr.open(kd::numberedFile(project_.base, nextSignallingFile_, kd::kSignallingEventExt));
        f_idr.writeRecord(events.previousSignalling);
        ++nextSignallingFile_;
        namesChanged_ = true;
    } else if (rund0 && !rund) {
        f_idr.close();
    }

    if (rmsEv && !rmsEv0) {
        openRmsEventFile();
    } else if (rmsEv0 && !rmsEv) {
        f_id_ev.close();
        rmsEventRecords_ = 0;
    }
    if (rmsEv && rmsEventRecords_ > 5 * rmsEventFileSeconds) {
        rmsEventRecords_ = 0;
        f_id_ev.close();
        openRmsEventFile();
    }

    if (setCycles_ == 0) openPartSet();

    if (rund) f_idr.writeRecord(kd::toSignallingRecord(c));
    if (rmsEv) {
        f_id_ev.writeRecord(kd::toIntervalRecord(c));
        ++rmsEventRecords_;
    }

    writeInterval(interval, steps, c);
    if (setCycles_ == parameters.fileSetLength) setCycles_ = 0;

    f_id0.writeRecord(kd::toHalfWaveRecord(c));
    f_idf.writeRecord(kd::toFrequencyRecord(c));
    flushAll();
    syncWhenDue();
    return true;
}

CycleOutcome ProjectWriter::CollectValuesMod(const std::string& folder, const std::string& baseName, int mode,
                                             float interval, const kd::MeasurementParameters& parameters,
                                             const kd::InstrumentCycleRecord& cycleRecord, int rmsEventFileSeconds,
                                             const CycleEvents& events, const SnapshotTaker& takeSnapshot) {
    CycleOutcome outcome;
    bool requested = false;
    {
        std::lock_guard lock(mutex_);
        if (!writeCycle(folder, baseName, mode, interval, parameters, cycleRecord, rmsEventFileSeconds, events))
            return outcome;
        outcome.written = true;
        // With no channel to fetch the request is dropped, so it neither
        // lingers nor makes the following cycles count as skipped.
        outcome.requestDropped = events.snapshotRequested && parameters.waveformChannels == 0;
        requested = events.snapshotRequested && !outcome.requestDropped && takeSnapshot;
        snapshotBefore_ = requested;
    }
    if (!requested) return outcome;
    const int file = takeSnapshot();
    if (file < 0) return outcome;
    std::lock_guard lock(mutex_);
    writtenUnsynced_.push_back(kd::numberedFile(kd::projectBase(folder, baseName), file, kd::kWaveformEventExt));
    namesChanged_ = true;
    return outcome;
}

void ProjectWriter::CloseRecordingFiles() {
    {
        std::lock_guard lock(mutex_);
        closeAll();
        syncAll();
    }
    sync_.drain();
}

void ProjectWriter::waitForSync() { sync_.drain(); }

}  // namespace writer
