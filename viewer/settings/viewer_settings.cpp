/*
 * Stores the viewer's settings record in kd_ini.bin as 2004 bytes: the language word written
 * through kd::putI32, followed by the reserved bytes. Loading reads back only the language word.
 */
#include "viewer/settings/viewer_settings.h"

#include <cstring>

#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "shared/byte_order.h"

namespace viewer {

void encode(const ViewerSettingsRecord& r, uint8_t* out) {
    kd::putI32(out, r.language);
    std::memcpy(out + 4, r.reserved, sizeof r.reserved);
}

std::string settingsFilePath() { return fileio::joinPath(fileio::programFolder(), "kd_ini.bin"); }

int SaveIniFile(ViewerSettingsRecord settings) {
    uint8_t bytes[kViewerSettingsSize];
    encode(settings, bytes);
    return fileio::WriteWholeFile(settingsFilePath(), bytes, sizeof bytes) ? 0 : -1;
}

int LoadIniFile(ViewerSettingsRecord* settings) {
    if (!settings) return -1;
    const int h = fileio::OpenPlainFile(settingsFilePath());
    if (h < 0) return -1;
    uint8_t word[4];
    const long got = fileio::ReadFile(h, word, 4);
    // The file is released before the count is checked, so a short read does not leave it open.
    fileio::ReleaseFile(h);
    if (got != 4) return -1;
    settings->language = kd::getI32(word);
    return 0;
}

}  // namespace viewer
