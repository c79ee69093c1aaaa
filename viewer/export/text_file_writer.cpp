#include "viewer/export/text_file_writer.h"

#include <utility>

#include "platform/fileio/fileio.h"

namespace viewer {

TextFileWriter::TextFileWriter(std::string path) : path_(std::move(path)), temp_(path_ + ".part") {
    handle_ = fileio::OpenFile(temp_, fileio::VAL_WRITE_ONLY, fileio::VAL_TRUNCATE, fileio::VAL_ASCII);
}

TextFileWriter::~TextFileWriter() {
    if (handle_ >= 0) {
        fileio::CloseFile(handle_);
        fileio::RemoveIfExists(temp_);
    }
}

void TextFileWriter::writeLine(const std::string& line) {
    if (!ok()) return;
    if (fileio::WriteLine(handle_, line) < 0) failed_ = true;
}

bool TextFileWriter::commit() {
    if (handle_ < 0) return false;
    const int closed = fileio::CloseFile(handle_);
    handle_ = -1;
    if (failed_ || closed != 0 || fileio::RenameFile(temp_, path_) != 0) {
        fileio::RemoveIfExists(temp_);
        return false;
    }
    return true;
}

}  // namespace viewer
