/*
 * Wraps the file layer's whole-file calls for tests: writeBytes fails the running test when the
 * write is refused, readBytes copies into uint8_t, and fileSize turns a missing file into -1.
 */
#include "tests/support/byte_files.h"

#include <gtest/gtest.h>

#include "platform/fileio/fileio.h"

namespace kdtest {

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(fileio::WriteWholeFile(path, bytes.data(), bytes.size())) << path;
}

// The result of ReadWholeFile is not checked, so a file that cannot be read comes back as the
// vector's starting contents.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    fileio::ReadWholeFile(path, bytes);
    return {bytes.begin(), bytes.end()};
}

long long fileSize(const std::string& path) {
    long long n = -1;
    // FileExists fills n with the size. When it reports the file missing, -1 is returned whatever
    // n holds.
    return fileio::FileExists(path, &n) ? n : -1;
}

}  // namespace kdtest
