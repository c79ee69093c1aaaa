#include "writer/project_writer.h"

#include <cmath>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/project_header.h"

namespace writer {
namespace {

using kd::kMeasuredValueCount;

constexpr double kSyncPeriodSeconds = 1.0;
// The records of a second of cycles go to their files in one write each.
constexpr int kCyclesPerWrite = 5;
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

bool ProjectWriter::fail(const WriteFailure& failure) {
    if (!failure_) failure_ = failure;
    return false;
}

// The cycle goes into every file or into none, so the files of a part set
// keep agreeing on the cycles they hold.
bool ProjectWriter::flushAll() {
    gatheredCycles_ = 0;
    const std::array<RecordFile*, 5> files{&f_id, &f_id0, &f_idf, &f_id_ev, &f_idr};
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i]->flush()) continue;
        fail(files[i]->failure());
        for (size_t j = 0; j < i; ++j)
            if (!files[j]->undoFlush()) fail(files[j]->failure());
        for (size_t j = i + 1; j < files.size(); ++j) files[j]->dropUnflushed();
        return false;
    }
    return true;
}

bool ProjectWriter::closeAll() {
    bool closed = flushAll();
    for (RecordFile* f : {&f_id, &f_id0, &f_idf, &f_id_ev, &f_idr})
        if (!f->close()) closed = fail(f->failure());
    return closed;
}

bool ProjectWriter::noteSyncFailure() {
    if (auto failure = sync_.takeFailure()) fail(*failure);
    return failure_.has_value();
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

// Fresh state for the first cycle of a recording. Files a previous recording
// left open are closed, so none of its records is lost or shared.
void ProjectWriter::resetForNewRecording() {
    failure_.reset();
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

bool ProjectWriter::updateCounter(kd::HeaderCounter counter, int value) {
    if (kd::updateHeaderCounter(project_.header, counter, value) == 0) return true;
    if (fileio::IsSpecialFile(project_.header)) return fail(WriteFailure{project_.header, fileio::kNotPlainFileReason});
    long long size = 0;
    const bool whole =
        fileio::FileExists(project_.header, &size) && size >= static_cast<long long>(kd::kEmptyHeaderSize);
    return fail(whole ? lastFailureOf(project_.header)
                      : WriteFailure{project_.header, "the header is missing or cut short"});
}

// A file already open is closed first.
bool ProjectWriter::openEventFile(RecordFile& file, int number, std::string_view ext) {
    if (!file.close()) return failedOn(file);
    if (!file.open(kd::numberedFile(project_.base, number, ext))) return failedOn(file);
    namesChanged_ = true;
    return true;
}

bool ProjectWriter::openRmsEventFile() {
    if (!openEventFile(f_id_ev, nextRmsEventFile_, kd::kRmsEventExt)) return false;
    if (!updateCounter(kd::HeaderCounter::LastRmsEventIndex, nextRmsEventFile_)) {
        f_id_ev.discard();
        return false;
    }
    ++nextRmsEventFile_;
    return true;
}

// The counter is written once the set's files exist, so that it never names
// a set that a crash left without files; a set that cannot be opened whole
// leaves no files behind (a new header's counter 0 then stands for no set).
bool ProjectWriter::openPartSet() {
    const std::array<RecordFile*, 3> set{&f_id, &f_id0, &f_idf};
    for (RecordFile* f : set)
        if (!f->close()) return failedOn(*f);
    const kd::PartSet files = kd::partSetFiles(project_.base, nextPartSet_);
    const std::array<const std::string*, 3> paths{&files.interval, &files.halfWave, &files.frequency};
    namesChanged_ = true;
    bool opened = true;
    for (size_t i = 0; i < set.size() && opened; ++i)
        if (!set[i]->open(*paths[i])) opened = failedOn(*set[i]);
    if (!opened || !updateCounter(kd::HeaderCounter::LastPartIndex, nextPartSet_)) {
        for (RecordFile* f : set) f->discard();
        return false;
    }
    ++nextPartSet_;
    return true;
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
    if (noteSyncFailure()) return false;

    float steps = 1;
    if (snapshotBefore_) steps = kd::countDistance(countBase_, c.header.count);
    // Counting from the previous cycle keeps a request that stays pending over
    // several cycles from counting the same cycles again and again.
    countBase_ = c.header.count;
    if (steps == 0) return false;

    project_.base = kd::projectBase(folder, baseName);
    project_.header = kd::headerFile(project_.base);
    // A file that opens or closes with this cycle gets the records gathered
    // for it in the same write as the other files get theirs.
    const bool filesChange = setCycles_ == 0 || events.signalling != events.signallingBefore ||
                             events.rmsEvent != events.rmsEventBefore ||
                             (events.rmsEvent && rmsEventRecords_ > 5 * rmsEventFileSeconds);
    if (filesChange && gatheredCycles_ > 0 && !flushAll()) return false;
    if (!openOrCloseEventFiles(events, rmsEventFileSeconds)) return false;
    if (setCycles_ == 0 && !openPartSet()) return false;

    if (events.signalling) f_idr.writeRecord(kd::toSignallingRecord(c));
    if (events.rmsEvent) {
        f_id_ev.writeRecord(kd::toIntervalRecord(c));
        ++rmsEventRecords_;
    }

    writeInterval(interval, steps, c);
    if (setCycles_ == parameters.fileSetLength) setCycles_ = 0;

    f_id0.writeRecord(kd::toHalfWaveRecord(c));
    f_idf.writeRecord(kd::toFrequencyRecord(c));
    // What is synced was written first, so a sync still leaves at most its
    // last second to a power cut.
    const bool syncDue = syncClock_.monotonic() - lastSync_ >= kSyncPeriodSeconds - kSyncPeriodMargin;
    if ((++gatheredCycles_ >= kCyclesPerWrite || syncDue) && !flushAll()) return false;
    if (syncDue) syncAll();
    return true;
}

// Event files that begin, end or continue in a new file with this cycle.
bool ProjectWriter::openOrCloseEventFiles(const CycleEvents& events, int rmsEventFileSeconds) {
    const bool rund = events.signalling;
    const bool rund0 = events.signallingBefore;
    const bool rmsEv = events.rmsEvent;
    const bool rmsEv0 = events.rmsEventBefore;

    if (rund && !rund0) {
        if (!openEventFile(f_idr, nextSignallingFile_, kd::kSignallingEventExt)) return false;
        f_idr.writeRecord(events.previousSignalling);
        ++nextSignallingFile_;
    } else if (rund0 && !rund && !f_idr.close()) {
        return failedOn(f_idr);
    }

    if (rmsEv && !rmsEv0) {
        if (!openRmsEventFile()) return false;
    } else if (rmsEv0 && !rmsEv) {
        rmsEventRecords_ = 0;
        if (!f_id_ev.close()) return failedOn(f_id_ev);
    }
    if (rmsEv && rmsEventRecords_ > 5 * rmsEventFileSeconds) {
        rmsEventRecords_ = 0;
        return openRmsEventFile();
    }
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
        const bool written =
            writeCycle(folder, baseName, mode, interval, parameters, cycleRecord, rmsEventFileSeconds, events);
        outcome.failed = failure_.has_value();
        if (!written) return outcome;
        outcome.written = true;
        // With no channel to fetch the request is dropped, so it neither
        // lingers nor makes the following cycles count as skipped.
        outcome.requestDropped = events.snapshotRequested && parameters.waveformChannels == 0;
        requested = events.snapshotRequested && !outcome.requestDropped && takeSnapshot;
        snapshotBefore_ = requested;
    }
    if (!requested) return outcome;
    const SnapshotResult snapshot = takeSnapshot();
    std::lock_guard lock(mutex_);
    if (snapshot.failure) {
        fail(*snapshot.failure);
        outcome.failed = true;
    }
    if (snapshot.file < 0) return outcome;
    writtenUnsynced_.push_back(
        kd::numberedFile(kd::projectBase(folder, baseName), snapshot.file, kd::kWaveformEventExt));
    namesChanged_ = true;
    return outcome;
}

bool ProjectWriter::holdProject(const std::string& base) {
    std::lock_guard lock(mutex_);
    failure_.reset();
    return holdProjectLocked(base);
}

bool ProjectWriter::holdProjectLocked(const std::string& base) {
    const std::string path = kd::lockFile(base);
    if (projectLock_.held() && projectLock_.path() == path) return true;
    projectLock_ = fileio::FileLock();
    fileio::FileLock taken(path);
    if (!taken.held())
        return fail({kd::headerFile(base), taken.heldElsewhere() ? kBeingRecordedElsewhere : taken.reason()});
    projectLock_ = std::move(taken);
    return true;
}

void ProjectWriter::releaseProject() {
    std::lock_guard lock(mutex_);
    projectLock_ = fileio::FileLock();
}

bool ProjectWriter::createHeader(const std::string& path, const kd::ProjectHeader& header) {
    std::lock_guard lock(mutex_);
    failure_.reset();
    if (!holdProjectLocked(fileio::headerBaseName(path))) return false;
    if (kd::createProjectHeader(path, header) == 0) return true;
    WriteFailure failure = lastFailureOf(path);
    if (failure.reason.empty()) failure.reason = "the header could not be written whole";
    return fail(failure);
}

bool ProjectWriter::CloseRecordingFiles() {
    {
        std::lock_guard lock(mutex_);
        closeAll();
        syncAll();
    }
    sync_.drain();
    std::lock_guard lock(mutex_);
    projectLock_ = fileio::FileLock();
    return !noteSyncFailure();
}

void ProjectWriter::waitForSync() { sync_.drain(); }

std::optional<WriteFailure> ProjectWriter::failure() const {
    std::lock_guard lock(mutex_);
    return failure_;
}

}  // namespace writer
