#include <vector>

#include "agent/panels/agent_panels.h"
#include "agent/params/agent_params.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/panel_state.h"
#include "shared/parameter_limits.h"

namespace agent {

namespace {

// Closes a fileio handle when it goes out of scope.
struct OpenHandle {
    int handle;
    ~OpenHandle() {
        if (handle >= 0) fileio::CloseFile(handle);
    }
};

}  // namespace

const char* parameterFileStatusText(ParameterFileStatus status) {
    switch (status) {
    case ParameterFileStatus::Ok:
        return "";
    case ParameterFileStatus::Missing:
        return "The parameter file does not exist.";
    case ParameterFileStatus::Unreadable:
        return "The parameter file cannot be read.";
    case ParameterFileStatus::Short:
        return "The parameter file is too short.";
    case ParameterFileStatus::Damaged:
        return "The parameter file is damaged.";
    case ParameterFileStatus::NotWritten:
        return "The parameter file cannot be written.";
    }
    return "";
}

ParameterFileStatus load_parameters(const std::string& path) {
    if (!fileio::FileExists(path)) return ParameterFileStatus::Missing;
    const OpenHandle file{fileio::OpenFile(path, fileio::VAL_READ_ONLY, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY)};
    if (file.handle < 0) return ParameterFileStatus::Unreadable;
    std::vector<uint8_t> block(kd::kMeasurementParametersSize);
    size_t have = 0;
    while (have < block.size()) {
        const long n = fileio::ReadFile(file.handle, block.data() + have, static_cast<long>(block.size() - have));
        if (n < 0) return ParameterFileStatus::Unreadable;
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    if (have < block.size()) return ParameterFileStatus::Short;
    kd::MeasurementParameters loaded;
    kd::decode(block, loaded);
    std::string fault;
    if (!kd::parametersWithinLimits(loaded, fault)) return ParameterFileStatus::Damaged;
    para = loaded;
    recallSheetStates(path);
    return ParameterFileStatus::Ok;
}

ParameterFileStatus save_parameters(const std::string& path) {
    std::vector<uint8_t> block(kd::kMeasurementParametersSize);
    kd::encode(para, block.data());
    ParameterFileStatus status = ParameterFileStatus::Ok;
    {
        const OpenHandle file{
            fileio::OpenFile(path, fileio::VAL_WRITE_ONLY, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY)};
        if (file.handle < 0 || fileio::WriteFile(file.handle, block.data(), static_cast<long>(block.size())) !=
                                   static_cast<long>(block.size()))
            status = ParameterFileStatus::NotWritten;
    }
    saveSheetStates(path);
    return status;
}

std::string panelStatePath(const std::string& parameterPath, EventSheet sheet) {
    static const char* const kSuffix[3] = {"s.pnl", "r.pnl", "sf.pnl"};
    const char* suffix = kSuffix[static_cast<int>(sheet)];
    // Looked for in the file name only, so a folder such as "old.parts" is never touched.
    const size_t sep = parameterPath.find_last_of("/\\");
    const size_t nameStart = sep == std::string::npos ? 0 : sep + 1;
    const long at = fileio::findPatternNoCase(parameterPath.substr(nameStart), ".par");
    if (at < 0) return parameterPath + suffix;
    std::string out = parameterPath;
    out.replace(nameStart + static_cast<size_t>(at), 4, suffix);
    return out;
}

std::array<std::string, 3> sheetStatePaths(const std::string& parameterPath) {
    return {panelStatePath(parameterPath, EventSheet::Sampling), panelStatePath(parameterPath, EventSheet::Rms),
            panelStatePath(parameterPath, EventSheet::Signalling)};
}

namespace {

std::array<int, 3> sheetPanels() {
    const AgentPanels& p = agentPanels();
    return {p.panelEvSample, p.panelEvRMS, p.panelEvRund};
}

}  // namespace

void recallSheetStates(const std::string& parameterPath) {
    const std::array<std::string, 3> paths = sheetStatePaths(parameterPath);
    const std::array<int, 3> panels = sheetPanels();
    for (size_t i = 0; i < paths.size(); ++i)
        if (fileio::FileExists(paths[i])) ui::RecallPanelState(panels[i], paths[i], 0);
}

void saveSheetStates(const std::string& parameterPath) {
    const std::array<std::string, 3> paths = sheetStatePaths(parameterPath);
    const std::array<int, 3> panels = sheetPanels();
    for (size_t i = 0; i < paths.size(); ++i) ui::SavePanelState(panels[i], paths[i], 0);
}

}  // namespace agent
