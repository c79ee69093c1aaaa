#pragma once
// The viewer's settings file "kd_ini.bin" in the program folder: the language
// and 2000 reserved bytes.
#include <cstddef>
#include <cstdint>
#include <string>

namespace viewer {

struct ViewerSettingsRecord {
    int32_t language = 0;  // 0 English, 1 German
    uint8_t reserved[2000] = {};
};

inline constexpr size_t kViewerSettingsSize = 2004;
static_assert(sizeof(ViewerSettingsRecord) == kViewerSettingsSize);

void encode(const ViewerSettingsRecord& r, uint8_t* out);

// The settings file's path in the program folder.
std::string settingsFilePath();

// 0 when all 2004 bytes were written and the file closed, -1 otherwise.
int SaveIniFile(ViewerSettingsRecord settings);

// Reads the language (the first 4 bytes) into settings: 0, or -1 when the file
// is missing or shorter than 4 bytes (settings then stay as they were).
int LoadIniFile(ViewerSettingsRecord* settings);

}  // namespace viewer
