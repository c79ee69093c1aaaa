#pragma once
// What the harnesses share: a folder of the process's own for the inputs that
// readers take by path (removed at exit), and the input as text.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"

namespace fuzz {

inline const std::string& folder() {
    static const std::string path = [] {
        std::string t = (std::filesystem::temp_directory_path() / "kdfuzz-XXXXXX").string();
        if (!::mkdtemp(t.data())) std::abort();
        static const std::string removed = t;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(removed, ec);
        });
        // Only the program folder: libFuzzer's own paths stay relative to the current one.
        fileio::setProgramFolder(t);
        return t + "/";
    }();
    return path;
}

// Writes the input as the file name in the folder and returns its path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = folder() + name;
    if (!fileio::WriteWholeFile(path, data, size)) std::abort();
    return path;
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
