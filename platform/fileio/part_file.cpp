#include "platform/fileio/part_file.h"

#include <sys/stat.h>

#include <utility>

#include "platform/fileio/create_file.h"
#include "platform/fileio/handle_table.h"
#include "platform/fileio/reuse_file.h"

namespace fileio {

PartFile::PartFile(std::string path, FileType type, Blocks blocks) : path_(std::move(path)), temp_(path_ + ".part") {
    // Only a plain file moves to the temporary name: a folder or a link at the
    // name stays where it is, for the commit's rename to fail or replace.
    struct stat st {};
    if (blocks == Blocks::ReuseOld && ::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        RenameFile(path_, temp_) == 0) {
        handle_ = OpenFileForReuse(temp_, type);
        reused_ = handle_ >= 0;
    }
    if (handle_ < 0) handle_ = CreateNewFile(temp_, type);
}

PartFile::~PartFile() {
    if (!committed_) discard();
}

bool PartFile::commit() {
    if (handle_ < 0) return false;
    if (reused_) {
        const long long end = SetFilePtr(handle_, 0, VAL_FROM_CURRENT);
        if (end < 0 || TruncateFile(handle_, end) != 0) {
            discard();
            return false;
        }
    }
    const int closed = CloseFile(handle_);
    handle_ = -1;
    if (closed != 0 || RenameFile(temp_, path_) != 0) {
        discard();
        return false;
    }
    committed_ = true;
    return true;
}

void PartFile::discard() {
    const detail::KeptFailure kept;
    if (handle_ >= 0) ReleaseFile(handle_);
    handle_ = -1;
    RemoveIfExists(temp_);
}

}  // namespace fileio
