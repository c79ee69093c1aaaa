/*
 * Turns a waveform event file into recordList items. readWaveformEvent reads the head, limits the
 * read to the samples the head announces, and decodes the whole file. It checks the channel count
 * and sampling frequency, then hands the decoded file to waveformRecordList. That function turns
 * the channel-major samples into one record per sample. Every failure after the file is found
 * reports Damaged with no records.
 */
#include "viewer/events/waveform_records.h"

#include <vector>

#include "platform/fileio/bounded_read.h"
#include "platform/fileio/fileio.h"

namespace viewer {

lst::ListType waveformRecordList(const kd::WaveformEventFile& file) {
    const int channels = file.header.channelCount;
    // n is samples per channel: 3000 samples in 3 channels give 1000 records of 4 words (16
    // bytes). The divisor guard only avoids dividing by zero; the next line refuses zero or
    // negative channel counts.
    const long long n = kd::waveformSampleCount(file.header) / (channels > 0 ? channels : 1);
    if (channels <= 0 || n <= 0 || file.samples.size() < static_cast<size_t>(n) * static_cast<size_t>(channels))
        return {};
    const size_t words = static_cast<size_t>(channels) + 1;
    lst::ListType list = lst::ListCreate(words * 4);
    if (!list || lst::ListPreAllocate(list, static_cast<size_t>(n)) != lst::LIST_OK) return {};
    std::vector<float> record(words);
    const size_t perChannel = static_cast<size_t>(n);
    for (size_t j = 0; j < perChannel; ++j) {
        // Word 0 is firstSample plus j, added in 64 bits before conversion, so a negative
        // firstSample gives negative indices before the trigger sample.
        record[0] = static_cast<float>(static_cast<long long>(file.header.firstSample) + static_cast<long long>(j));
        // Channel c's sample j sits at c·n + j in the channel-major array.
        for (size_t c = 0; c < static_cast<size_t>(channels); ++c) record[c + 1] = file.samples[c * perChannel + j];
        // A failed insert returns an absent list rather than a partial one.
        if (lst::ListInsertItem(list, record.data(), lst::END_OF_LIST) != lst::LIST_OK) return {};
    }
    return list;
}

namespace {

// The bytes of a waveform event file: its head and exactly the samples the head
// announces. A file that holds more is refused before its samples are read.
bool readWaveformBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    if (!fileio::ReadFileStart(path, kd::kWaveformEventHeaderSize, bytes)) return false;
    kd::WaveformEventHeader head;
    if (!kd::decode(bytes, head) || head.channelCount > kMaxWaveformChannels) return false;
    const long long samples = kd::waveformSampleCount(head);
    if (samples < 0) return false;
    // The second read asks for at most the head plus 4 bytes per announced sample.
    return fileio::ReadFileAtMost(path, static_cast<long long>(kd::kWaveformEventHeaderSize) + 4 * samples, bytes);
}

}  // namespace

WaveformLoad readWaveformEvent(const std::string& path) {
    WaveformLoad out;
    std::vector<unsigned char> bytes;
    if (!fileio::FileExists(path)) return out;
    // Past the existence check, every early return reports Damaged.
    out.status = WaveformStatus::Damaged;
    if (!readWaveformBytes(path, bytes)) return out;
    kd::WaveformEventFile file;
    if (!kd::decode(bytes, file) || file.header.channelCount > kMaxWaveformChannels) return out;
    const float fs = file.header.samplingFrequency;
    if (!(fs >= 0.0f && fs <= kMaxSamplingFrequency)) return out;
    out.header = file.header;
    out.records = waveformRecordList(file);
    if (out.records) out.status = WaveformStatus::Loaded;
    return out;
}

}  // namespace viewer
