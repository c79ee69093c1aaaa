#pragma once
// A fresh folder under the system's temporary folder for a benchmark's files,
// removed with all it holds when the object goes.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/fileio/fileio.h"

namespace kdbench {

class TempFolder {
public:
    // What happens when no folder can be made: path() stays empty for the
    // caller to report, or the program ends (for the data that every benchmark
    // of a program is run on, made once).
    enum class IfNotMade { LeaveEmpty, Exit };

    explicit TempFolder(const std::string& prefix, IfNotMade ifNotMade = IfNotMade::LeaveEmpty) {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(tmpl.data())) {
            path_ = tmpl;
        } else if (ifNotMade == IfNotMade::Exit) {
            std::perror("kdbench: no temporary folder");
            std::exit(1);
        }
    }
    ~TempFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    bool made() const { return !path_.empty(); }
    const std::string& path() const { return path_; }  // without a trailing separator

private:
    std::string path_;
};

// A file of the data every benchmark of a program is run on: one that cannot
// be written whole ends the program.
inline void writeOrExit(const std::string& path, const void* data, size_t size) {
    if (fileio::WriteWholeFile(path, data, size)) return;
    std::fprintf(stderr, "kdbench: %s could not be written: %s\n", path.c_str(), fileio::LastErrorReason().c_str());
    std::exit(1);
}

}  // namespace kdbench
