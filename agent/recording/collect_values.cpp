#include "agent/recording/collect_values.h"

#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include "agent/recording/run_state.h"
#include "agent/recording/waveform_snapshot.h"
#include "agent/recording/writer_record_file.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/project_header.h"

namespace agent {
namespace {

using kd::kMeasuredValueCount;

constexpr double kSyncPeriodSeconds = 1.0;
// Cycles come on a 0.2-s grid; the margin keeps the clock's rounding from
// putting the sync on the sixth cycle instead of the fifth.
constexpr double kSyncPeriodMargin = 1e-6;

std::atomic<clk::Clock*> syncClock{&clk::realClock()};

double syncClockNow() { return syncClock.load()->monotonic(); }

struct Project {
    std::string base;
    std::string header;
};

// What the writer keeps from one cycle to the next.
struct WriterState {
    int nextPartSet = 0;
    int setCycles = 0;
    int nextRmsEventFile = 0;
    int rmsEventRecords = 0;
    int nextSignallingFile = 0;
    int intervalCycles = 0;
    float intervalTime = 0;
    std::array<float, kMeasuredValueCount> intervalAccumulator{};
    bool snapshotBefore = false;
    float countBase = 0;

    RecordFile f_id;     // ".kdr" of the current part set
    RecordFile f_id0;    // ".kdw"
    RecordFile f_idf;    // ".kdf"
    RecordFile f_id_ev;  // the open ".ev"
    RecordFile f_idr;    // the open ".evf"

    Project project;                          // of the recording being written
    double lastSync = 0;                      // on the sync clock
    bool namesChanged = false;                // files created or counters moved since the last sync
    std::vector<std::string> writtenUnsynced; // files written whole outside the RecordFiles

    void flushAll() {
        for (RecordFile* f : {&f_id, &f_id0, &f_idf, &f_id_ev, &f_idr}) f->flush();
    }
    void closeAll() {
        for (RecordFile* f : {&f_id, &f_id0, &f_idf, &f_id_ev, &f_idr}) f->close();
    }
    // The records first, then the names of new files, then the header that
    // counts them, so the header never names a file the disk does not hold.
    void syncAll() {
        for (RecordFile* f : {&f_id, &f_id0, &f_idf, &f_id_ev, &f_idr}) f->sync();
        for (const std::string& path : writtenUnsynced) fileio::SyncPath(path);
        writtenUnsynced.clear();
        if (namesChanged && !project.base.empty()) {
            fileio::SyncPath(fileio::folderOf(project.base));
            fileio::SyncPath(project.header);
        }
        namesChanged = false;
        lastSync = syncClockNow();
    }
    void syncWhenDue() {
        if (syncClockNow() - lastSync >= kSyncPeriodSeconds - kSyncPeriodMargin) syncAll();
    }
};

// The stop closes the files from the user-interface thread; the lock keeps it
// from cutting into a cycle being written. The snapshot runs outside it, so a
// popup it raises can never hold up the stop.
std::mutex writerMutex;
WriterState writer;

const std::array<kd::Aggregation, kMeasuredValueCount>& aggregationTable() {
    static const auto table = [] {
        std::array<kd::Aggregation, kMeasuredValueCount> t{};
        for (size_t v = 0; v < t.size(); ++v) t[v] = kd::aggregationOf(static_cast<int>(v));
        return t;
    }();
    return table;
}

// Fresh state for the first cycle of a recording. Files a previous recording
// left open are closed, so none of its records is lost or shared.
void resetForNewRecording(WriterState& w) {
    w.closeAll();
    w.nextPartSet = 0;
    w.setCycles = 0;
    w.nextRmsEventFile = 0;
    w.rmsEventRecords = 0;
    w.nextSignallingFile = 0;
    w.intervalCycles = 0;
    w.intervalTime = 0;
    w.intervalAccumulator.fill(0.0f);
    // A snapshot of the previous recording skipped none of this one's cycles.
    w.snapshotBefore = false;
    // What the previous recording left unsynced goes to the disk now; the new
    // header was synced when it was created.
    w.syncAll();
}

Project projectOf(const std::string& folder, const std::string& baseName) {
    Project p;
    p.base = kd::projectBase(folder, baseName);
    p.header = kd::headerFile(p.base);
    return p;
}

void openRmsEventFile(WriterState& w, const Project& p) {
    w.f_id_ev.open(kd::numberedFile(p.base, w.nextRmsEventFile, kd::kRmsEventExt));
    kd::updateHeaderCounter(p.header, kd::HeaderCounter::LastRmsEventIndex, w.nextRmsEventFile);
    ++w.nextRmsEventFile;
    w.namesChanged = true;
}

// The counter is written once the set's files exist, so that it never names
// a set that a crash left without files.
void openPartSet(WriterState& w, const Project& p) {
    const kd::PartSet files = kd::partSetFiles(p.base, w.nextPartSet);
    w.f_id.open(files.interval);
    w.f_id0.open(files.halfWave);
    w.f_idf.open(files.frequency);
    kd::updateHeaderCounter(p.header, kd::HeaderCounter::LastPartIndex, w.nextPartSet);
    ++w.nextPartSet;
    w.namesChanged = true;
}

// Writes the running interval as one record under the header of the cycle at
// which it closes.
void closeInterval(WriterState& w, const kd::CycleHeader& header) {
    const auto& kinds = aggregationTable();
    kd::IntervalRecord record;
    record.header = header;
    for (size_t v = 0; v < kMeasuredValueCount; ++v) {
        float& a = w.intervalAccumulator[v];
        if (kinds[v] == kd::Aggregation::Quadratic) a = std::sqrt(a);
        record.values.v[v] = a;
    }
    w.f_id.writeRecord(record);
}

// Takes one cycle into the running interval; n is the new cycle count.
void accumulate(WriterState& w, const kd::MeasuredValues& values, int n, bool longCycle) {
    const auto& kinds = aggregationTable();
    const float nf = static_cast<float>(n);
    // A long cycle, like the first of an interval, stands alone; for the first
    // this is what the running mean gives, without carrying a non-finite value
    // of the previous interval into the new one.
    const bool alone = longCycle || n == 1;
    for (size_t i = 0; i < kMeasuredValueCount; ++i) {
        const float v = values.v[i];
        float& a = w.intervalAccumulator[i];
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

void writeInterval(WriterState& w, float interval, float steps, const kd::InstrumentCycleRecord& c) {
    const bool longCycle = !(c.header.cycr <= 0.23f);
    if (interval <= 0.3f) {
        w.f_id.writeRecord(kd::toIntervalRecord(c));
        ++w.setCycles;
        return;
    }
    if (w.snapshotBefore)
        w.intervalTime += 0.2f * steps;
    else
        w.intervalTime += longCycle ? 0.2f : c.header.cycr;

    if (w.intervalTime >= interval - 0.1f) {
        closeInterval(w, c.header);
        const int n = w.intervalCycles;
        w.intervalCycles = 0;
        w.intervalTime = 0;
        if (w.snapshotBefore && steps > 1) {
            // The cycles the snapshot skipped belong partly to the interval
            // just closed; the rest carries into the new one.
            const float g = std::trunc(0.2f * (static_cast<float>(n) + steps) / interval);
            w.intervalTime = 0.2f * (static_cast<float>(n) + steps - 1) - interval * g;
        }
    }
    ++w.intervalCycles;
    accumulate(w, c.values, w.intervalCycles, longCycle);
    ++w.setCycles;
}

// Everything but the snapshot: every file of the cycle. False when the cycle
// is not to be written at all (the same cycle again after a snapshot).
bool writeCycle(WriterState& w, const std::string& folder, const std::string& baseName, int mode,
                float interval, const kd::MeasurementParameters& parameters,
                const kd::InstrumentCycleRecord& c, int rmsEventFileSeconds) {
    RunState& run = runState();
    if (mode == 0) resetForNewRecording(w);

    float steps = 1;
    if (w.snapshotBefore) steps = kd::countDistance(w.countBase, c.header.count);
    // Counting from the previous cycle keeps a request that stays pending over
    // several cycles from counting the same cycles again and again.
    w.countBase = c.header.count;
    if (steps == 0) return false;

    const Project project = projectOf(folder, baseName);
    w.project = project;
    const bool rund = run.rund != 0;
    const bool rund0 = run.rund0 != 0;
    const bool rmsEv = run.rms_ev.load() != 0;
    const bool rmsEv0 = run.rms_ev0 != 0;

    if (rund && !rund0) {
        w.f_idr.open(kd::numberedFile(project.base, w.nextSignallingFile, kd::kSignallingEventExt));
        w.f_idr.writeRecord(run.pre_signal);
        ++w.nextSignallingFile;
        w.namesChanged = true;
    } else if (rund0 && !rund) {
        w.f_idr.close();
    }

    if (rmsEv && !rmsEv0) {
        openRmsEventFile(w, project);
    } else if (rmsEv0 && !rmsEv) {
        w.f_id_ev.close();
        w.rmsEventRecords = 0;
    }
    if (rmsEv && w.rmsEventRecords > 5 * rmsEventFileSeconds) {
        w.rmsEventRecords = 0;
        w.f_id_ev.close();
        openRmsEventFile(w, project);
    }

    if (w.setCycles == 0) openPartSet(w, project);

    if (rund) w.f_idr.writeRecord(kd::toSignallingRecord(c));
    if (rmsEv) {
        w.f_id_ev.writeRecord(kd::toIntervalRecord(c));
        ++w.rmsEventRecords;
    }

    writeInterval(w, interval, steps, c);
    if (w.setCycles == parameters.fileSetLength) w.setCycles = 0;

    w.f_id0.writeRecord(kd::toHalfWaveRecord(c));
    w.f_idf.writeRecord(kd::toFrequencyRecord(c));
    w.flushAll();
    w.syncWhenDue();
    return true;
}

}  // namespace

void CollectValuesMod(const std::string& folder, const std::string& baseName, int mode,
                      float interval, const kd::MeasurementParameters& parameters,
                      const kd::InstrumentCycleRecord& cycleRecord, int snapshotEventNumber,
                      int rmsEventFileSeconds) {
    bool requested = false;
    {
        std::lock_guard lock(writerMutex);
        if (!writeCycle(writer, folder, baseName, mode, interval, parameters, cycleRecord,
                        rmsEventFileSeconds))
            return;
        RunState& run = runState();
        // With no channel to fetch the request is dropped, so it neither
        // lingers nor makes the following cycles count as skipped.
        if (parameters.waveformChannels == 0) run.waveform = 0;
        requested = run.waveform.load() != 0;
        writer.snapshotBefore = requested;
    }
    if (!requested) return;
    const int before = runState().events.load();
    takeWaveformSnapshot(folder, baseName, parameters, cycleRecord, snapshotEventNumber);
    if (runState().events.load() == before) return;
    std::lock_guard lock(writerMutex);
    writer.writtenUnsynced.push_back(
        kd::numberedFile(kd::projectBase(folder, baseName), before, kd::kWaveformEventExt));
    writer.namesChanged = true;
}

void CloseRecordingFiles() {
    std::lock_guard lock(writerMutex);
    writer.closeAll();
    writer.syncAll();
}

ScopedWriterSyncClock::ScopedWriterSyncClock(clk::Clock& c) : previous_(syncClock.exchange(&c)) {}

ScopedWriterSyncClock::~ScopedWriterSyncClock() { syncClock.store(previous_); }

}  // namespace agent
