/*
 * Makes a unique folder under the system temp directory and points both the file layer's program
 * folder and its current folder at it. The destructor returns to the earlier current folder and
 * deletes the tree. Its write and read helpers resolve names through file().
 */
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"

namespace kdtest {

TempFolder::TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kdtest-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer.
    char* made = ::mkdtemp(tmpl.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    path_ = made;
    // Saved before the change, so the destructor can move back out of the folder.
    previousCwd_ = fileio::currentFolder();
    fileio::setProgramFolder(path_);
    fileio::setCurrentFolder(path_);
}

TempFolder::~TempFolder() {
    // Leaves the folder first, then deletes it, so the process is not standing in a removed
    // directory.
    fileio::setCurrentFolder(previousCwd_);
    std::error_code ec;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    // ASSERT_TRUE in a void function fails the test and returns from this helper.
    ASSERT_TRUE(fileio::WriteWholeFile(file(name), bytes.data(), bytes.size()));
}

void TempFolder::write(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(fileio::WriteWholeFile(file(name), text.data(), text.size()));
}

std::vector<unsigned char> TempFolder::read(const std::string& name) const {
    std::vector<unsigned char> bytes;
    fileio::ReadWholeFile(file(name), bytes);
    return bytes;
}

}  // namespace kdtest
