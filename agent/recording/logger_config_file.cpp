#include "agent/recording/logger_config_file.h"

#include <string>

#include "agent/params/agent_params.h"
#include "agent/recording/instrument_config.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/part_file.h"
#include "platform/fileio/paths.h"
#include "platform/ui/popup.h"
#include "shared/fixed_text.h"

namespace agent {

const char* loggerConfigWriteReason(int ioError) {
    const char* text = fileio::IoErrorText(ioError);
    return text[0] != 0 ? text : "Unknown error";
}

bool writeLoggerConfiguration(bool loggerStart) {
    // The logger reads the file line by line: a line break in the project
    // name would add a line of the name's choosing.
    const std::string projectName = kd::textOf(para.projectBaseName);
    if (projectName.find_first_of("\r\n") != std::string::npos) {
        ui::MessagePopup("Error while writing logconf.cfg", kProjectNameWithLineBreak);
        return false;
    }
    // Written under a temporary name, so a file cut short never replaces a whole one.
    fileio::PartFile file(kLoggerConfigFile, fileio::VAL_BINARY);
    if (!file.isOpen()) {
        ui::MessagePopup("Error while opening logconf.cfg", fileio::LastErrorReason());
        return false;
    }
    const std::string head[] = {"1", "", std::string(kLoggerProjectPrefix) + projectName,
                                intervalLine(para.storageInterval)};
    for (const std::string& line : head)
        if (fileio::WriteLine(file.handle(), line) < 0) {
            ui::MessagePopup("Error while writing logconf.cfg", loggerConfigWriteReason(fileio::GetFmtIOError()));
            return false;
        }
    // Each shows its own message.
    if (!PrepareRanges(4, file.handle()) || !PrepareParameter(file.handle())) return false;
    if (!file.commit()) {
        ui::MessagePopup("Error while closing logconf.cfg", fileio::LastErrorReason());
        return false;
    }

    std::string drive, folder, name;
    fileio::SplitPath(fileio::joinPath(kd::textOf(para.projectFolder), kLoggerConfigFile), drive, folder, name);
    if (fileio::CopyFile(kLoggerConfigFile, drive + "/" + name) < 0 && loggerStart) {
        ui::MessagePopup("Error while copying logconf.cfg", "");
        return false;
    }
    return true;
}

}  // namespace agent
