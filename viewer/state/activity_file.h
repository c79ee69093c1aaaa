#pragma once
// The activity file of a project viewed where it is recorded: opened for
// reading and writing by the project load and kept open for the online view.
#include <cstdio>
#include <string>

#include "platform/fileio/open_plain.h"

namespace viewer {

class ActivityFile {
public:
    ActivityFile() = default;
    ~ActivityFile() { close(); }
    ActivityFile(const ActivityFile&) = delete;
    ActivityFile& operator=(const ActivityFile&) = delete;
    ActivityFile(ActivityFile&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }
    ActivityFile& operator=(ActivityFile&& other) noexcept {
        if (this != &other) {
            close();
            file_ = other.file_;
            other.file_ = nullptr;
        }
        return *this;
    }

    // Closes the file held and opens path "rb+"; false (none held) when it
    // cannot be opened or is no plain file.
    bool open(const std::string& path) {
        close();
        if (fileio::IsSpecialFile(path)) return false;
        file_ = std::fopen(path.c_str(), "rb+");
        return file_ != nullptr;
    }
    void close() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
    }
    bool isOpen() const { return file_ != nullptr; }
    std::FILE* get() const { return file_; }

private:
    std::FILE* file_ = nullptr;
};

}  // namespace viewer
