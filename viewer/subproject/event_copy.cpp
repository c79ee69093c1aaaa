/*
 * Copies the event files of a sub-project that fall within the window's FLTR counters. Signalling
 * and waveform files are judged by one word read at a fixed offset and copied whole. R.m.s. event
 * files are read record by record, and only matching records go through a WorkingFileWriter opened
 * at the first match. Both walk source numbers from 0 until one is missing and number their
 * targets without gaps.
 */
#include "viewer/subproject/event_copy.h"

#include <array>
#include <memory>

#include "platform/clock/clock.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "shared/byte_order.h"
#include "shared/project_files.h"
#include "shared/records.h"
#include "viewer/prepare/working_file.h"
#include "viewer/project/record_file_reader.h"
#include "viewer/subproject/part_layout.h"

namespace viewer {
namespace {

constexpr long kSignallingFltrOffset = 20;  // FLTR of the first record's cycle header
constexpr long kWaveformFltrOffset = 8;     // FLTR of the waveform event head

// The 32-bit word at offset, or nothing when the file is shorter.
bool wordAt(const std::string& path, long offset, int32_t& word) {
    const int h = fileio::OpenPlainFile(path);
    if (h < 0) return false;
    std::array<uint8_t, 4> bytes{};
    const bool read =
        fileio::SetFilePtr(h, offset, fileio::VAL_FROM_START) == offset && fileio::ReadFile(h, bytes.data(), 4) == 4;
    // A failed close also counts as no word, even when the four bytes were read.
    if (fileio::CloseFile(h) < 0 || !read) return false;
    word = kd::getI32(bytes.data());
    return true;
}

int32_t fltrOf(std::span<const uint8_t> intervalRecord) {
    return kd::getI32(intervalRecord.data() + kSignallingFltrOffset);
}

}  // namespace

int copyEventFiles(const std::string& sourceBase, const std::string& targetBase, const std::string& ext,
                   CounterRange range, CopyOutcome& outcome) {
    // Waveform files carry FLTR in their head; any other extension is read at the first record's
    // offset.
    const long offset = ext == kd::kWaveformEventExt ? kWaveformFltrOffset : kSignallingFltrOffset;
    int copied = 0;
    for (int m = 0;; ++m) {
        const std::string from = kd::numberedFile(sourceBase, m, ext);
        if (!fileio::FileExists(from)) break;
        int32_t fltr = 0;
        // Strict on both sides: with start 1000 and end 900, FLTR 950 is copied, but 1000 or 900
        // is not.
        if (!wordAt(from, offset, fltr) || !(range.end < fltr && fltr < range.start)) continue;
        const std::string to = kd::numberedFile(targetBase, copied, ext);
        if (fileio::CopyFile(from, to) != 0) {
            // Returns the count so far; files already copied stay listed in outcome.written.
            outcome.failure = writer::lastFailureOf(to);
            return copied;
        }
        outcome.written.push_back(to);
        clk::Delay(kEventFilePauseSeconds);
        ++copied;
    }
    return copied;
}

bool copyRmsEvents(const std::string& sourceBase, const std::string& targetBase, CounterRange range, int listedFiles,
                   Progress& progress, CopyOutcome& outcome) {
    int target = 0;
    for (int j = 0;; ++j) {
        const std::string from = kd::numberedFile(sourceBase, j, kd::kRmsEventExt);
        if (!fileio::FileExists(from)) break;
        const std::string to = kd::numberedFile(targetBase, target, kd::kRmsEventExt);
        std::unique_ptr<WorkingFileWriter> out;
        RecordFileReader in(from, kd::kIntervalRecordSize, 0, -1);
        for (auto record = in.next(); !record.empty(); record = in.next()) {
            const int32_t fltr = fltrOf(record);
            // Inclusive, unlike copyEventFiles: an FLTR equal to start or end is kept.
            if (fltr < range.end || fltr > range.start) continue;
            // Opened only on the first record kept, so a file with none creates no target and
            // leaves the target number unchanged.
            if (!out) out = std::make_unique<WorkingFileWriter>(to, fileio::PartFile::Blocks::New);
            out->write(record.data(), record.size());
        }
        if (out) {
            if (!out->commit()) {
                outcome.failure = out->failure();
                return false;
            }
            outcome.written.push_back(to);
            ++target;
        }
        // Uses j, so after the second file (j = 1) of 4 listed files it shows 25.
        if (progress.update(copyPercent(j, listedFiles))) {
            outcome.cancelled = true;
            return false;
        }
        clk::Delay(kRmsEventPauseSeconds);
    }
    return true;
}

}  // namespace viewer
