#include "agent/recording/waveform_snapshot.h"

#include <new>
#include <string_view>
#include <vector>

#include "agent/panels/agent_panels.h"
#include "agent/recording/waveform_snapshot_window.h"
#include "agent/state/run_state.h"
#include "driver/rvtx.h"
#include "platform/fileio/fileio.h"
#include "platform/ui/attributes.h"
#include "platform/ui/controls.h"
#include "platform/ui/event_loop.h"
#include "platform/ui/popup.h"
#include "shared/byte_order.h"
#include "shared/project_files.h"
#include "shared/project_header.h"

namespace agent {
namespace {

using rvtx::ViSession;
using rvtx::ViStatus;
using rvtx::ViUInt32;

// The block reader runs with its own 10-s timeout; a reply that has not begun
// by then is taken as lost.
constexpr double kReplySeconds = 10.0;

void showBusyIndicator(bool visible) {
    ui::SetCtrlAttribute(agentPanels().panelHandle.load(), monitor::kBusyIndicator, ui::ATTR_VISIBLE, visible ? 1 : 0);
}

// Drops the cycle replies sent before the pause, waiting only the short
// flush timeout of the main window.
void discardOldReplies(ViSession vi) {
    ViUInt32 remembered = 0;
    visa::viGetAttribute(vi, visa::VI_ATTR_TMO_VALUE, &remembered);
    visa::viSetAttribute(vi, visa::VI_ATTR_TMO_VALUE, static_cast<visa::ViAttrState>(runState().global_timeout.load()));
    rvtx::RVTX_flushInstrData(vi);
    visa::viSetAttribute(vi, visa::VI_ATTR_TMO_VALUE, remembered);
}

// One reply of exactly size data bytes; a longer or shorter one is refused.
bool readReply(ViSession vi, char* buffer, ViUInt32 size) {
    ViUInt32 got = 0;
    const ViStatus status = rvtx::readBinaryReplyWithin(vi, size, buffer, &got, kReplySeconds);
    return status >= 0 && got == size;
}

// "FRZ ON;*OPC?\n" or "FRZ OFF;*OPC?\n", answered by the character 1.
bool setFreeze(ViSession vi, std::string_view command) {
    ViUInt32 written = 0;
    const auto length = static_cast<ViUInt32>(command.size());
    if (visa::viWrite(vi, command.data(), length, &written) < 0 || written < length) {
        ui::Beep();
        return false;
    }
    char answer = 0;
    ViUInt32 got = 0;
    if (rvtx::readBinaryReplyWithin(vi, 1, &answer, &got, kReplySeconds) < 0) return false;
    if (got != 1 || answer != '1') {
        ui::Beep();
        return false;
    }
    return true;
}

bool readStatus(ViSession vi, SnapshotStatus& status) {
    rvtx::RVTX_writeInstrData(vi, "SACT;SBTR?;SATR?;SCTT?;GFRQ?;SMPL?;SCTC?;*OPC?\n");
    uint8_t reply[kSnapshotStatusSize];
    return readReply(vi, reinterpret_cast<char*>(reply), kSnapshotStatusSize) && decodeSnapshotStatus(reply, status);
}

// Sends the sample query and reads every sample, channel after channel.
bool readSamples(ViSession vi, const SampleQuery& query, const SnapshotWindow& window, std::vector<float>& samples) {
    const long long count = static_cast<long long>(query.channels) * window.samplesPerChannel();
    if (count * 4 > static_cast<long long>(UINT32_MAX)) return false;
    std::vector<uint8_t> bytes;
    try {
        bytes.resize(static_cast<size_t>(count) * 4);
        samples.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (rvtx::RVTX_writeInstrData(vi, query.command) < 0) return false;
    if (!readReply(vi, reinterpret_cast<char*>(bytes.data()), static_cast<ViUInt32>(bytes.size()))) return false;
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = kd::getF32(bytes.data() + 4 * i);
    return true;
}

// The whole file in one write, under a temporary name renamed when whole, so
// no reader meets a head without its samples.
std::optional<writer::WriteFailure> writeEventFile(const std::string& path, const kd::WaveformEventFile& file) {
    const std::vector<uint8_t> bytes = kd::encode(file);
    if (fileio::WriteWholeFile(path, bytes.data(), bytes.size())) return std::nullopt;
    return writer::lastFailureOf(path);
}

}  // namespace

std::optional<writer::WriteFailure> takeWaveformSnapshot(const std::string& folder, const std::string& baseName,
                                                         const kd::MeasurementParameters& parameters,
                                                         const kd::InstrumentCycleRecord& cycleRecord,
                                                         int snapshotEventNumber) {
    RunState& run = runState();
    const ViSession vi = run.id.load();

    showBusyIndicator(true);
    if (rvtx::RVTX_writeInstrData(vi, "CONT OFF\n") < 0) {
        ui::MessagePopup("Error", "Unable to set CONT OFF ");
        return std::nullopt;
    }
    discardOldReplies(vi);

    // From here on every failure means the instrument is lost: the worker
    // ends the recording and the stop cleans up after the snapshot.
    if (!setFreeze(vi, "FRZ ON;*OPC?\n")) {
        run.notstop = 1;
        return std::nullopt;
    }
    SnapshotStatus status;
    if (!readStatus(vi, status)) {
        run.notstop = 1;
        return std::nullopt;
    }
    const SnapshotWindow window =
        snapshotWindow(status, cycleRecord.header.sctc, parameters.preTrigger, parameters.postTrigger);
    if (!window.sound) {
        run.notstop = 1;
        return std::nullopt;
    }

    const SampleQuery query = sampleQuery(parameters.waveformChannels, window.first, window.last);
    // An empty window (or no channel) fetches nothing and so writes no file:
    // a head announcing samples that are not there would be refused by every
    // reader, and the counter keeps naming the newest real file.
    const bool fetch = !window.empty() && query.channels > 0;
    kd::WaveformEventFile file;
    if (fetch && !readSamples(vi, query, window, file.samples)) {
        run.notstop = 1;
        return std::nullopt;
    }
    if (!setFreeze(vi, "FRZ OFF;*OPC?\n")) {
        run.notstop = 1;
        return std::nullopt;
    }

    std::optional<writer::WriteFailure> failure;
    bool written = false;
    const std::string base = kd::projectBase(folder, baseName);
    const int number = run.events.load();
    if (fetch) {
        const kd::CycleHeader& trigger = cycleRecord.header;
        file.header = {trigger.date,
                       trigger.time,
                       trigger.fltr,
                       snapshotEventNumber,
                       query.channels,
                       static_cast<int32_t>(window.first - window.base),
                       static_cast<int32_t>(window.last - window.base),
                       status.gfrq};
        failure = writeEventFile(kd::numberedFile(base, number, kd::kWaveformEventExt), file);
        written = !failure;
    }

    showBusyIndicator(false);
    run.waveform = 0;
    if (written) {
        const std::string header = kd::headerFile(base);
        if (kd::updateHeaderCounter(header, kd::HeaderCounter::LastWaveformEventIndex, number) != 0)
            failure = writer::lastFailureOf(header);
        run.events = number + 1;
    }

    if (rvtx::RVTX_writeInstrData(vi, "CONT ON\n") < 0) run.notstop = 1;
    return failure;
}

}  // namespace agent
