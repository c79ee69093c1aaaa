/*
 * Reads, rewrites in place, or copies the measurement parameter block that sits at a fixed offset
 * in a project header. The read and the in-place write seek to that offset and move exactly the
 * block's size. The copy loads the whole header, encodes the block into the buffer at the same
 * offset and writes every byte to the target.
 */
#include "viewer/copy/header_block.h"

#include <cstdint>
#include <span>
#include <vector>

#include "platform/fileio/bounded_read.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "shared/project_header.h"

namespace viewer {
namespace {

// The smallest header size that holds the whole block: the offset plus the block's size.
constexpr size_t kBlockEnd = kd::kHeaderParametersOffset + kd::kMeasurementParametersSize;

}  // namespace

bool readParameterBlock(const std::string& headerPath, kd::MeasurementParameters& parameters) {
    const int h = fileio::OpenPlainFile(headerPath);
    if (h < 0) return false;
    std::vector<uint8_t> block(kd::kMeasurementParametersSize);
    // The seek and the read must both land exactly. A short read makes this false, so decode is
    // never tried on a partial block.
    const bool read =
        fileio::SetFilePtr(h, static_cast<long long>(kd::kHeaderParametersOffset), fileio::VAL_FROM_START) ==
            static_cast<long long>(kd::kHeaderParametersOffset) &&
        fileio::ReadFile(h, block.data(), static_cast<long>(block.size())) == static_cast<long>(block.size());
    // The handle is released whether or not the read succeeded.
    fileio::ReleaseFile(h);
    return read && kd::decode(block, parameters);
}

bool writeParameterBlock(const std::string& headerPath, const kd::MeasurementParameters& parameters) {
    long long size = 0;
    // The size check comes first, so the write always falls within the header's existing bytes.
    if (!fileio::FileExists(headerPath, &size) || size < static_cast<long long>(kBlockEnd)) return false;
    const int h = fileio::OpenFile(headerPath, fileio::VAL_READ_WRITE, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
    if (h < 0) return false;
    std::vector<uint8_t> block(kd::kMeasurementParametersSize);
    kd::encode(parameters, block.data());
    const bool written =
        fileio::SetFilePtr(h, static_cast<long long>(kd::kHeaderParametersOffset), fileio::VAL_FROM_START) ==
            static_cast<long long>(kd::kHeaderParametersOffset) &&
        fileio::WriteFile(h, block.data(), static_cast<long>(block.size())) == static_cast<long>(block.size());
    // A failed close makes the call fail even when every byte was written.
    const int closed = fileio::CloseFile(h);
    return written && closed == 0;
}

bool copyHeaderWithBlock(const std::string& from, const std::string& to, const kd::MeasurementParameters& parameters) {
    std::vector<unsigned char> bytes;
    // A header too short to hold the whole block is refused before it is patched.
    if (!fileio::ReadFileAtMost(from, kd::kMaxHeaderSize, bytes) || bytes.size() < kBlockEnd) return false;
    kd::encode(parameters, bytes.data() + kd::kHeaderParametersOffset);
    return fileio::WriteWholeFile(to, bytes.data(), bytes.size());
}

}  // namespace viewer
