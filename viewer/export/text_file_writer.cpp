/*
 * Wraps a PartFile: any failure marks the writer failed, and later lines are skipped. commit then
 * discards the partial file and reports the failure.
 */
#include "viewer/export/text_file_writer.h"

#include <utility>

#include "platform/fileio/fileio.h"
#include "viewer/writes/write_failures.h"

namespace viewer {

TextFileWriter::TextFileWriter(std::string path) : file_(std::move(path), fileio::VAL_ASCII) {
    if (!file_.isOpen()) fail();
}

void TextFileWriter::fail() {
    // Only the first failure is kept, so the reason told is the cause and not a follow-on error.
    if (!failed_) failure_ = writer::lastFailureOf(file_.path());
    failed_ = true;
}

void TextFileWriter::writeLine(const std::string& line) {
    if (!ok()) return;
    if (fileio::WriteLine(file_.handle(), line) < 0) fail();
}

bool TextFileWriter::commit() {
    if (!failed_ && file_.commit()) return true;
    fail();
    file_.discard();
    reportWriteFailure(failure_);
    return false;
}

}  // namespace viewer
