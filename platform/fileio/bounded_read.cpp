/*
 * Opens through OpenPlainFile and takes the size from fstat before reading. Reads in chunks of at
 * most 1 MiB until the bound or end of file, and releases the handle on every path. ReadFileStart
 * reads the smaller of the bound and the size. ReadFileAtMost refuses a file larger than the bound
 * and records EFBIG after the release, so a failing release cannot overwrite that reason.
 */
#include "platform/fileio/bounded_read.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/fileio/fileio.h"
#include "platform/fileio/handle_table.h"
#include "platform/fileio/open_plain.h"

namespace fileio {
namespace {

// Reads up to the first count bytes of an open file; false on a read error.
bool readInto(int handle, size_t count, std::vector<unsigned char>& bytes) {
    bytes.resize(count);
    size_t got = 0;
    while (got < count) {
        const long n = ReadFile(handle, bytes.data() + got, static_cast<long>(std::min<size_t>(count - got, 1 << 20)));
        if (n < 0) return false;
        // A file that shrank since fstat ends the read early, and bytes is trimmed to what
        // arrived.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return true;
}

// The size of an open file, or -1.
long long sizeOf(int handle) {
    struct stat st {};
    if (::fstat(detail::descriptorOf(handle), &st) != 0) {
        detail::failWith(errno);
        return -1;
    }
    return static_cast<long long>(st.st_size);
}

}  // namespace

bool ReadFileStart(const std::string& path, size_t maxBytes, std::vector<unsigned char>& bytes, long long* size) {
    bytes.clear();
    const int h = OpenPlainFile(path);
    if (h < 0) return false;
    const long long have = sizeOf(h);
    const bool read = have >= 0 && readInto(h, std::min(maxBytes, static_cast<size_t>(std::max(have, 0LL))), bytes);
    ReleaseFile(h);
    // The size is reported even when the read failed; it is -1 when fstat failed.
    if (size) *size = have;
    return read;
}

bool ReadFileAtMost(const std::string& path, long long maxBytes, std::vector<unsigned char>& bytes) {
    bytes.clear();
    const int h = OpenPlainFile(path);
    if (h < 0) return false;
    const long long have = sizeOf(h);
    const bool read = have >= 0 && have <= maxBytes && readInto(h, static_cast<size_t>(have), bytes);
    ReleaseFile(h);
    if (have > maxBytes) detail::failWith(EFBIG);
    return read;
}

}  // namespace fileio
