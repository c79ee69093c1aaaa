#pragma once
// The project file writer: turns the accepted cycle records of a recording
// into part sets, event files and header counter updates. One object per
// project being written, so a recording and a generator in one process never
// share files or counters.
#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/fileio/file_lock.h"
#include "shared/measurement_parameters.h"
#include "shared/project_header.h"
#include "shared/records.h"
#include "writer/background_sync.h"
#include "writer/record_file.h"
#include "writer/write_failure.h"

namespace writer {

// What the caller's event logic decided for the cycle being handed over.
struct CycleEvents {
    bool rmsEvent = false;                      // an r.m.s. event is active in this cycle
    bool rmsEventBefore = false;                // ... was active in the previous accepted cycle
    bool signalling = false;                    // a signalling event is active in this cycle
    bool signallingBefore = false;              // ... was active in the previous accepted cycle
    kd::SignallingRecord previousSignalling{};  // of the previous accepted cycle
    bool snapshotRequested = false;             // a waveform snapshot is pending
};

// What a waveform snapshot left behind.
struct SnapshotResult {
    int file = -1;                        // the number of the event file it wrote, -1 for none
    std::optional<WriteFailure> failure;  // its file could not be written
};

// Takes the pending waveform snapshot.
using SnapshotTaker = std::function<SnapshotResult()>;

struct CycleOutcome {
    bool written = false;         // false: the same cycle again after a snapshot
    bool requestDropped = false;  // the snapshot request is void (no channel to fetch)
    bool failed = false;          // a file could not be written: the recording must end
};

// The reason a project held by another recording is not written.
inline constexpr const char* kBeingRecordedElsewhere = "the project is being recorded by another program";

class ProjectWriter {
public:
    // The writer brings what it wrote to the disk (files, then the folder's
    // new names, then the header that counts them) on a thread of its own,
    // handing it over at most once a second and
    // at least once in every second in which it writes, so a power cut costs
    // at most the last second. The second is of syncClock, the machine's real
    // clock unless a test gives its own, whatever pace the recording runs at.
    explicit ProjectWriter(clk::Clock& syncClock = clk::realClock());
    ProjectWriter(const ProjectWriter&) = delete;
    ProjectWriter& operator=(const ProjectWriter&) = delete;

    // Called once per accepted cycle; mode 0 for the first cycle of a
    // recording, 1 afterwards. A snapshot that is requested and not dropped
    // is taken last, through takeSnapshot, outside the writer's lock, so a
    // popup it raises never holds up a CloseRecordingFiles from another thread.
    // Once a file could not be written, opened, synced or closed the writer
    // writes nothing more of the recording: every file keeps whole records
    // only, the header names no file that was not opened, and every later
    // cycle is failed too.
    CycleOutcome CollectValuesMod(const std::string& folder, const std::string& baseName, int mode, float interval,
                                  const kd::MeasurementParameters& parameters,
                                  const kd::InstrumentCycleRecord& cycleRecord, int rmsEventFileSeconds,
                                  const CycleEvents& events, const SnapshotTaker& takeSnapshot = {});

    // Holds the project at base (its lock file) for this writer until the
    // recording's files are closed, so that no other recording replaces or
    // writes it meanwhile; a project already held here stays held. False,
    // with failure() saying why, when another holds it or the lock file
    // cannot be made. A project held before by this writer is let go.
    [[nodiscard]] bool holdProject(const std::string& base);
    // Lets go of the project held, for a start that did not begin recording.
    void releaseProject();

    // Creates the header of a new recording, which begins with it: the
    // failure of the one before is forgotten, the project is held
    // (holdProject), and a header that cannot be written whole is this
    // recording's failure (failure() says why).
    [[nodiscard]] bool createHeader(const std::string& path, const kd::ProjectHeader& header);

    // Flushes, closes and syncs every file the writer holds open (part set
    // and event files), so that every record is on disk when it returns,
    // then lets go of the project. False when the recording failed, now or
    // before (failure() says why).
    [[nodiscard]] bool CloseRecordingFiles();
    // Returns once what the writer handed to its sync thread is on the disk.
    void waitForSync();
    // The first failure of the recording, until the next one begins.
    std::optional<WriteFailure> failure() const;

private:
    struct Project {
        std::string base;
        std::string header;
    };

    bool writeCycle(const std::string& folder, const std::string& baseName, int mode, float interval,
                    const kd::MeasurementParameters& parameters, const kd::InstrumentCycleRecord& c,
                    int rmsEventFileSeconds, const CycleEvents& events);
    void resetForNewRecording();
    bool holdProjectLocked(const std::string& base);
    bool fail(const WriteFailure& failure);
    bool failedOn(const RecordFile& file) { return fail(file.failure()); }
    bool updateCounter(kd::HeaderCounter counter, int value);
    bool openEventFile(RecordFile& file, int number, std::string_view ext);
    bool openRmsEventFile();
    bool openPartSet();
    bool openOrCloseEventFiles(const CycleEvents& events, int rmsEventFileSeconds);
    void writeInterval(float interval, float steps, const kd::InstrumentCycleRecord& c);
    void closeInterval(const kd::CycleHeader& header);
    void accumulate(const kd::MeasuredValues& values, int n, bool longCycle);
    bool flushAll();
    bool closeAll();
    void syncAll();
    bool noteSyncFailure();

    clk::Clock& syncClock_;
    // Another thread (the stop) closes the files; the lock keeps it from
    // cutting into a cycle being written.
    mutable std::mutex mutex_;

    int nextPartSet_ = 0;
    int setCycles_ = 0;
    int nextRmsEventFile_ = 0;
    int rmsEventRecords_ = 0;
    int nextSignallingFile_ = 0;
    int gatheredCycles_ = 0;  // cycles whose records wait for their write
    int intervalCycles_ = 0;
    float intervalTime_ = 0;
    std::array<float, kd::kMeasuredValueCount> intervalAccumulator_{};
    bool snapshotBefore_ = false;
    float countBase_ = 0;

    RecordFile f_id;     // ".kdr" of the current part set
    RecordFile f_id0;    // ".kdw"
    RecordFile f_idf;    // ".kdf"
    RecordFile f_id_ev;  // the open ".ev"
    RecordFile f_idr;    // the open ".evf"

    Project project_;                           // of the recording being written
    double lastSync_ = 0;                       // on the sync clock
    bool namesChanged_ = false;                 // files created or counters moved since the last sync
    std::optional<WriteFailure> failure_;       // the first of the recording
    std::vector<std::string> writtenUnsynced_;  // files written whole outside the RecordFiles
    fileio::FileLock projectLock_;              // of the project being recorded
    BackgroundSync sync_;                       // last: it finishes before the files go
};

}  // namespace writer
