// The viewer's settings file "kd_ini.bin" in the program folder.
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "viewer/settings/viewer_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::folder();
    const std::string path = viewer::settingsFilePath();
    if (!fileio::WriteWholeFile(path, data, size)) return 0;
    viewer::ViewerSettingsRecord settings;
    viewer::LoadIniFile(&settings);
    return 0;
}
