#include "platform/fileio/part_file.h"

#include <utility>

#include "platform/fileio/create_file.h"
#include "platform/fileio/handle_table.h"

namespace fileio {

PartFile::PartFile(std::string path, FileType type) : path_(std::move(path)), temp_(path_ + ".part") {
    handle_ = CreateNewFile(temp_, type);
}

PartFile::~PartFile() {
    if (!committed_) discard();
}

bool PartFile::commit() {
    if (handle_ < 0) return false;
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
