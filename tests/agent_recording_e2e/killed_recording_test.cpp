// A recording killed with SIGKILL: a child process records from the
// in-process simulator and reports every cycle it has handed to the writer;
// after the kill the project must hold each of them in whole records but
// those of the last second (the writer writes a second of cycles at once),
// and every header counter must name a file that exists.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "agent/recording/acquisition_worker.h"
#include "agent/resources/kdagent_resources.h"
#include "driver/rvtx.h"
#include "e2e_fixture.h"
#include "platform/fileio/paths.h"
#include "shared/project_files.h"
#include "shared/project_header.h"

namespace e2etest {
namespace {

// The parent sets both variables before re-running this binary; the child test skips unless both
// are present.
constexpr const char* kFolderVariable = "KD_KILLED_RECORDING_FOLDER";
constexpr const char* kPipeVariable = "KD_KILLED_RECORDING_PIPE";

// Part sets are kept short and r.m.s. event files last one second; the parent checks for at least
// two part sets and two r.m.s. event files after the cycles it waits for.
kd::MeasurementParameters childParameters(const std::string& folder) {
    kd::MeasurementParameters p = recordingParameters(folder + "/");
    kd::setText(p.projectBaseName, "killed_0");
    p.fileSetLength = 250;
    p.rmsEventFileSeconds = 1;
    return p;
}

// Used for both the sampling and the r.m.s. condition lists, in the worker setup and in the
// header.
const std::vector<kd::TriggerCondition> kDipCondition = {{0, 1, 207.0}};  // Utrms1 < 207 V

// Runs only in the child: records until it is killed.
TEST(KilledPcRecording, DISABLED_ChildRecords) {
    const char* folder = std::getenv(kFolderVariable);
    const char* pipe = std::getenv(kPipeVariable);
    if (!folder || !pipe) GTEST_SKIP() << "runs as the child of RecordingKilledMidwayKeepsEveryCycleButTheLastSecond";
    // The variable holds the pipe's write descriptor as decimal text, inherited across the exec.
    const int out = std::atoi(pipe);
    fileio::setProgramFolder(folder);
    fileio::setCurrentFolder(folder);
    clk::VirtualClock clock{{2024, 3, 1, 12, 0, 0}};
    clk::ScopedClock scoped{clock};
    ui::ScriptedHost host;
    ui::ScopedHost scopedHost{host};
    ui::resetModel();
    agent::registerAgentResources();
    ASSERT_EQ(agent::loadRecordingPanels(), 0);

    // Paced as fast as it is read, so the child produces cycles as quickly as the loop consumes
    // them.
    sim::Scenario sc = *sim::builtinScenario("events");
    auto analyzer = std::make_shared<sim::Analyzer>(sc, sim::Pace::asFastAsRead());
    sim::registerInProcess("GPIB::7", analyzer);

    agent::WorkerSetup setup{childParameters(folder), kDipCondition, kDipCondition};
    const std::string base = kd::projectBase(folder, "killed_0");
    ASSERT_EQ(kd::createProjectHeader(kd::headerFile(base),
                                      kd::makeProjectHeader(setup.parameters, {}, {}, kDipCondition, kDipCondition)),
              0);
    // RVTX_init fills vi; it is stored in the run state where the agent code looks for the
    // session.
    visa::ViSession vi = 0;
    ASSERT_GE(rvtx::RVTX_init(1, 7, 0, 0, 1, 1, &vi, 1), 0);
    agent::runState().id = vi;
    ASSERT_GE(rvtx::RVTX_changeLanguage(vi, 1), 0);
    // The format is set and confirmed with *OPC? before START, the output list and continuous
    // output are sent.
    ASSERT_GE(rvtx::RVTX_writeCmdwithOPCwait(vi, "FRMT PACKED;*OPC?\n"), 0);
    ASSERT_GE(rvtx::RVTX_writeInstrData(vi, "START\n"), 0);
    ASSERT_GE(rvtx::RVTX_writeInstrData(vi, kd::outputListCommand()), 0);
    ASSERT_GE(rvtx::RVTX_writeInstrData(vi, "CONT ON\n"), 0);

    agent::WorkerCycleState w = agent::beginWorker(setup);
    // Sized to exactly one encoded cycle record.
    char bytes[kd::kInstrumentCycleRecordSize];
    // Never ends by itself; the parent's SIGKILL stops it.
    for (;;) {
        visa::ViUInt32 count = 0;
        const visa::ViStatus st = rvtx::RVTX_CreadInstrDataBinary(vi, sizeof bytes, bytes, &count);
        // Polls again when nothing is waiting; reads shorter than one whole record are dropped at
        // the next check.
        if (st == rvtx::kNothingWaiting) continue;
        ASSERT_GE(st, 0);
        if (count != sizeof bytes) continue;
        kd::InstrumentCycleRecord r;
        kd::decode({reinterpret_cast<const uint8_t*>(bytes), sizeof bytes}, r);
        // The count is taken before the record is handed to the worker.
        const float handed = r.header.count;
        if (agent::handleCycle(w, r) == agent::CycleOutcome::Written) {
            // Only cycles the worker reports as written reach the parent, as raw float bytes of
            // the size the parent reads.
            ASSERT_EQ(::write(out, &handed, sizeof handed), static_cast<ssize_t>(sizeof handed));
        }
    }
}

// With an encoded size of 100 bytes, a 6400-byte file passes and a 6450-byte file fails; a missing
// file gives a negative size and fails the first assertion.
template <class R>
void expectWholeRecords(const std::string& path) {
    const long long size = fileSize(path);
    ASSERT_GE(size, 0) << path;
    EXPECT_EQ(size % static_cast<long long>(kd::encodedSize<R>()), 0) << path;
}

TEST(KilledPcRecording, RecordingKilledMidwayKeepsEveryCycleButTheLastSecond) {
    kdtest::TempFolder folder;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The child re-executes this binary through /proc/self/exe with a filter for the child test;
    // _exit(127) runs only if the exec fails.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        ::setenv(kFolderVariable, folder.path().c_str(), 1);
        ::setenv(kPipeVariable, std::to_string(fds[1]).c_str(), 1);
        ::execl("/proc/self/exe", "child", "--gtest_filter=KilledPcRecording.DISABLED_ChildRecords",
                "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // Stops after 1500 counts, or earlier if a read returns fewer bytes because the child's end is
    // gone; the check below reports the latter.
    std::vector<float> handed;
    float count = 0;
    while (handed.size() < 1500 && ::read(fds[0], &count, sizeof count) == static_cast<ssize_t>(sizeof count))
        handed.push_back(count);
    ::kill(child, SIGKILL);
    // Counts already in the pipe when the child died are drained after waitpid, so none are lost.
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(fds[0], &count, sizeof count) == static_cast<ssize_t>(sizeof count)) handed.push_back(count);
    ::close(fds[0]);
    ASSERT_GE(handed.size(), 1500u) << "the child ended early";
    // The child must have died by signal, not returned.
    EXPECT_TRUE(WIFSIGNALED(status));

    const std::string base = folder.file("killed_0");
    kd::ProjectHeader header;
    std::string error;
    ASSERT_TRUE(kd::readProjectHeader(base + ".hdr", header, error)) << error;
    ASSERT_GE(header.lastPartIndex, 1);

    // A multiset, so a cycle written twice is caught.
    std::multiset<float> written;
    for (int k = 0; k <= header.lastPartIndex; ++k) {
        const kd::PartSet part = kd::partSetFiles(base, k);
        expectWholeRecords<kd::IntervalRecord>(part.interval);
        expectWholeRecords<kd::FrequencyRecord>(part.frequency);
        for (const kd::HalfWaveRecord& r : readRecords<kd::HalfWaveRecord>(part.halfWave))
            written.insert(r.header.count);
    }
    EXPECT_FALSE(fileio::FileExists(kd::partSetFiles(base, header.lastPartIndex + 1).halfWave));
    // Counts wrap at 65536; the child stays well below one turn.
    // The last four cycles handed may still have waited for their second's write.
    for (size_t i = 0; i < handed.size(); ++i) {
        // Every handed cycle but the last four must appear exactly once; those four may be missing
        // but never doubled. With 1500 handed, indices 0 to 1495 need one copy each.
        const size_t times = written.count(handed[i]);
        if (i + 4 < handed.size())
            ASSERT_EQ(times, 1u) << "cycle " << handed[i] << " was handed but is not in the files";
        else
            ASSERT_LE(times, 1u) << "cycle " << handed[i];
    }

    // The dip condition must have produced more than one r.m.s. event file.
    ASSERT_GT(header.lastRmsEventIndex, 0);
    for (int j = 0; j <= header.lastRmsEventIndex; ++j)
        expectWholeRecords<kd::IntervalRecord>(kd::numberedFile(base, j, kd::kRmsEventExt));
    ASSERT_GT(header.lastWaveformEventIndex, 0);
    for (int i = 0; i <= header.lastWaveformEventIndex; ++i) {
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(fileio::ReadWholeFile(kd::numberedFile(base, i, kd::kWaveformEventExt), bytes)) << i;
        kd::WaveformEventFile f;
        EXPECT_TRUE(kd::decode(bytes, f)) << i;
    }
    // Signalling files are found by probing numbers until one is missing, not through a header
    // counter.
    for (int m = 0; fileio::FileExists(kd::numberedFile(base, m, kd::kSignallingEventExt)); ++m)
        expectWholeRecords<kd::SignallingRecord>(kd::numberedFile(base, m, kd::kSignallingEventExt));
}

}  // namespace
}  // namespace e2etest
