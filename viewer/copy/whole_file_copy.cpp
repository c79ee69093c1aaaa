/*
 * Copies or writes a whole file under "<target>.part" and renames it onto the target only on
 * success. The temporary file is removed on any failure.
 */
#include "viewer/copy/whole_file_copy.h"

#include "platform/fileio/fileio.h"

namespace viewer {
namespace {

// When the rename fails, the temporary file is removed, so no ".part" file outlives a failed call.
bool renameInto(const std::string& temp, const std::string& path) {
    if (fileio::RenameFile(temp, path) == 0) return true;
    fileio::RemoveIfExists(temp);
    return false;
}

}  // namespace

bool copyWholeFile(const std::string& from, const std::string& to) {
    const std::string temp = to + ".part";
    if (fileio::CopyFile(from, temp) != 0) {
        // A partly copied temporary file is removed before returning.
        fileio::RemoveIfExists(temp);
        return false;
    }
    return renameInto(temp, to);
}

bool writeWholeFileAtomically(const std::string& path, const void* data, size_t size) {
    const std::string temp = path + ".part";
    if (!fileio::WriteWholeFile(temp, data, size)) {
        fileio::RemoveIfExists(temp);
        return false;
    }
    return renameInto(temp, path);
}

}  // namespace viewer
