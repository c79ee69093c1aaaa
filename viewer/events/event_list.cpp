/*
 * Builds the rows of an event list by probing numbered event files from 0 until one is missing,
 * and labels each row with the date, time and description read from the file's first record.
 * kindOf picks, from the input's mode and flags, whether the files are waveform, signalling or
 * r.m.s. event files. That choice fixes both the extension eventFileName uses and which reader
 * makes the label. Each reader decodes only the head of its file, so a file too short for its
 * record yields no row but does not stop the scan.
 */
#include "viewer/events/event_list.h"

#include <cmath>
#include <optional>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "shared/event_text.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "shared/time_text.h"

namespace viewer {
namespace {

enum class EventKind { Waveform, Signalling, Rms };

// Mode -1 wins over both flags; otherwise a chosen signalling analysis or eventFileKind 0 selects
// signalling files, and everything else is r.m.s.
EventKind kindOf(const EventListInput& in) {
    if (in.mode == -1) return EventKind::Waveform;
    if (in.signallingEvents == 1 || in.eventFileKind == 0) return EventKind::Signalling;
    return EventKind::Rms;
}

// The first bytes of a file, fewer when it is shorter.
std::vector<uint8_t> readHead(const std::string& path, size_t bytes) {
    // The buffer is sized up front and then shrunk to what was read: a file that cannot be opened,
    // or a failed or empty read, gives an empty vector, so the decoders get at most the bytes
    // asked for.
    std::vector<uint8_t> head(bytes);
    const int f = fileio::OpenPlainFile(path);
    if (f < 0) return {};
    const long got = fileio::ReadFile(f, head.data(), static_cast<long>(bytes));
    fileio::ReleaseFile(f);
    head.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return head;
}

std::string rowLabel(int32_t date, int32_t time, const std::string& description) {
    return fmt::Fmt("%s %s  %s", kd::LongRVT2Date(date, kd::kViewerDateSeparator), kd::LongRVT2Time(time), description);
}

// The event id stored in value 9, cut to an integer. A word that is no number
// in the integer range names no condition.
int32_t eventIdOf(float value) {
    // NaN, infinities and values outside the int32 range are caught before the cast, because
    // converting them to int32 is undefined; -2^31 itself is representable and passes.
    if (!std::isfinite(value) || value >= 2147483648.0f || value < -2147483648.0f) return INT32_MAX;
    return static_cast<int32_t>(value);
}

std::optional<std::string> waveformRow(const EventListInput& in, const std::string& path) {
    kd::WaveformEventHeader head;
    if (!kd::decode(readHead(path, kd::kWaveformEventHeaderSize), head)) return std::nullopt;
    return rowLabel(head.date, head.time,
                    kd::DecodeEventsID(in.samplingTriggers, head.eventNumber, in.samplingInputMask));
}

std::optional<std::string> rmsRow(const EventListInput& in, const std::string& path, long long size) {
    kd::IntervalRecord first;
    if (!kd::decode(readHead(path, kd::kIntervalRecordSize), first)) return std::nullopt;
    // For r.m.s. event files the trigger id is read from value kFreq2 of the first interval
    // record.
    const int32_t id = eventIdOf(first.values.v[kd::kFreq2]);
    const std::string description = fmt::Fmt(
        "%s   %f[p2] sec", kd::DecodeEventsID(in.rmsTriggers, id, in.samplingInputMask), rmsEventSeconds(size));
    return rowLabel(first.header.date, first.header.time, description);
}

std::optional<std::string> signallingRow(const std::string& path) {
    kd::SignallingRecord first;
    if (!kd::decode(readHead(path, kd::kSignallingRecordSize), first)) return std::nullopt;
    // Signalling rows carry only the date and time, with an empty description.
    return rowLabel(first.header.date, first.header.time, "");
}

}  // namespace

std::string eventFileName(const EventListInput& in, int number) {
    const std::string base = fileio::headerBaseName(in.headerPath);
    switch (kindOf(in)) {
    case EventKind::Waveform:
        return kd::numberedFile(base, number, kd::kWaveformEventExt);
    case EventKind::Signalling:
        return kd::numberedFile(base, number, kd::kSignallingEventExt);
    case EventKind::Rms:
        break;
    }
    return kd::numberedFile(base, number, kd::kRmsEventExt);
}

float rmsEventSeconds(long long fileBytes) {
    // One record per 0.2 s: 5 records give 5 × 0.2 = 1 s, and a size that is not a whole number of
    // records gives fractional seconds.
    return static_cast<float>(fileBytes) * 0.2f / static_cast<float>(kd::kIntervalRecordSize);
}

std::vector<EventRow> listEventRows(const EventListInput& in) {
    std::vector<EventRow> rows;
    const EventKind kind = kindOf(in);
    // The INT32_MAX bound only keeps the counter in range; the loop ends at the first missing file
    // number.
    for (int i = 0; i < INT32_MAX; ++i) {
        const std::string path = eventFileName(in, i);
        long long size = 0;
        // FileExists also reports the size, which rmsRow needs for the duration.
        if (!fileio::FileExists(path, &size)) break;
        std::optional<std::string> label;
        switch (kind) {
        case EventKind::Waveform:
            label = waveformRow(in, path);
            break;
        case EventKind::Signalling:
            label = signallingRow(path);
            break;
        case EventKind::Rms:
            label = rmsRow(in, path, size);
            break;
        }
        // A file without a label is skipped but the scan goes on, so numbers can have gaps;
        // callers must use EventRow::number, not the row position.
        if (label) rows.push_back({i, *label});
    }
    return rows;
}

}  // namespace viewer
