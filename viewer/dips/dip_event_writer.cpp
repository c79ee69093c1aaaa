#include "viewer/dips/dip_event_writer.h"

#include <algorithm>
#include <utility>

#include "platform/fileio/fileio.h"
#include "shared/byte_order.h"

namespace viewer {
namespace {
constexpr size_t kFlushBytes = 1 << 16;
}

DipEventWriter::~DipEventWriter() { abandon(); }

void DipEventWriter::open(std::string path, const DipSwellHead& head, std::span<const Triplet> history) {
    abandon();
    path_ = std::move(path);
    open_ = true;
    failed_ = false;
    buffer_.resize(kDipSwellHeadSize + (history.size() + 1) * kTripletSize);
    encode(head, buffer_.data());
    // Until the event ends the duration field holds the half-wave number.
    kd::putI32(buffer_.data() + kDipSwellDurationOffset, head.halfWaveNumber);
    uint8_t* out = buffer_.data() + kDipSwellHeadSize;
    for (const Triplet& t : history) {
        encode(t, out);
        out += kTripletSize;
    }
    encode(history.back(), out);
}

void DipEventWriter::append(const Triplet& t) {
    if (!open_) return;
    const size_t at = buffer_.size();
    buffer_.resize(at + kTripletSize);
    encode(t, buffer_.data() + at);
    if (buffer_.size() >= kFlushBytes) flush();
}

void DipEventWriter::flush() {
    if (failed_ || buffer_.empty()) return;
    if (handle_ < 0) {
        handle_ = fileio::OpenFile(path_, fileio::VAL_WRITE_ONLY, fileio::VAL_TRUNCATE, fileio::VAL_BINARY);
        if (handle_ < 0) {
            failed_ = true;
            return;
        }
    }
    if (fileio::WriteFile(handle_, buffer_.data(), static_cast<long>(buffer_.size())) !=
        static_cast<long>(buffer_.size()))
        failed_ = true;
    buffer_.clear();
}

bool DipEventWriter::finish(float duration, bool keep) {
    if (!open_) return false;
    if (!keep) {
        abandon();
        return false;
    }
    uint8_t d[4];
    kd::putF32(d, duration);
    if (handle_ < 0 && buffer_.size() >= kDipSwellHeadSize) {
        std::copy(d, d + 4, buffer_.data() + kDipSwellDurationOffset);
        flush();
    } else {
        flush();
        if (!failed_ && (fileio::SetFilePtr(handle_, kDipSwellDurationOffset, fileio::VAL_FROM_START) < 0 ||
                         fileio::WriteFile(handle_, d, 4) != 4))
            failed_ = true;
    }
    if (handle_ >= 0 && fileio::CloseFile(handle_) != 0) failed_ = true;
    handle_ = -1;
    open_ = false;
    buffer_.clear();
    if (failed_) fileio::RemoveIfExists(path_);
    return !failed_;
}

void DipEventWriter::abandon() {
    if (handle_ >= 0) {
        fileio::ReleaseFile(handle_);
        handle_ = -1;
        fileio::RemoveIfExists(path_);
    }
    open_ = false;
    buffer_.clear();
}

}  // namespace viewer
