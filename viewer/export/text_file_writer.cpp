#include "viewer/export/text_file_writer.h"

#include <utility>

#include "platform/fileio/fileio.h"

namespace viewer {

TextFileWriter::TextFileWriter(std::string path) : file_(std::move(path), fileio::VAL_ASCII) {}

void TextFileWriter::writeLine(const std::string& line) {
    if (!ok()) return;
    if (fileio::WriteLine(file_.handle(), line) < 0) failed_ = true;
}

bool TextFileWriter::commit() {
    if (!file_.isOpen()) return false;
    if (failed_) {
        file_.discard();
        return false;
    }
    return file_.commit();
}

}  // namespace viewer
