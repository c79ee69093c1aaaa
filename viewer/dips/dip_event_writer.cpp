/*
 * Holds one event's bytes in memory and creates its PartFile only on the first flush, which
 * happens when the buffer reaches 64 KiB or the event is kept. open lays out the head, the history
 * and the first event triplet, and append adds triplets. finish patches in the real duration and
 * commits the file, while abandon drops the buffer and the PartFile without a commit. After the
 * first failure nothing more is written.
 */
#include "viewer/dips/dip_event_writer.h"

#include <algorithm>
#include <utility>

#include "platform/fileio/fileio.h"
#include "platform/fileio/part_file.h"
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
    // Room for the head, the history and one more triplet: with 100 history triplets that is 24 +
    // 101 x 12 = 1236 bytes. history must not be empty, since its last triplet is repeated as the
    // first event triplet.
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

void DipEventWriter::fail() {
    if (!failed_) failure_ = writer::lastFailureOf(path_);
    failed_ = true;
}

void DipEventWriter::flush() {
    if (failed_ || buffer_.empty()) return;
    if (!file_) {
        file_ = std::make_unique<fileio::PartFile>(path_, fileio::VAL_BINARY);
        if (!file_->isOpen()) {
            fail();
            return;
        }
    }
    if (fileio::WriteFile(file_->handle(), buffer_.data(), static_cast<long>(buffer_.size())) !=
        static_cast<long>(buffer_.size()))
        fail();
    // The buffer is emptied even after a failed write, so appends after a failure cannot grow
    // memory without bound.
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
    // When nothing has reached the disk yet, the duration is patched in the buffer and the file is
    // written once. Otherwise the rest is flushed and the 4 bytes at offset 20 are rewritten in
    // place.
    if (!file_ && buffer_.size() >= kDipSwellHeadSize) {
        std::copy(d, d + 4, buffer_.data() + kDipSwellDurationOffset);
        flush();
    } else {
        flush();
        if (!failed_ && (fileio::SetFilePtr(file_->handle(), kDipSwellDurationOffset, fileio::VAL_FROM_START) < 0 ||
                         fileio::WriteFile(file_->handle(), d, 4) != 4))
            fail();
    }
    if (!failed_ && !file_->commit()) fail();
    file_.reset();
    open_ = false;
    buffer_.clear();
    return !failed_;
}

void DipEventWriter::abandon() {
    file_.reset();
    open_ = false;
    buffer_.clear();
}

}  // namespace viewer
