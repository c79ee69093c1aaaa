/*
 * Loads and saves the agent's parameter block `para`. A load reads one fixed-size block, decodes
 * it into a local copy, checks its limits, fills fields left at 0 from the first-run values, and
 * only then replaces `para` and recalls the three event sheets' panel states from files named
 * after the parameter path. A save encodes `para`, keeps any tail of an older, longer file, writes
 * the whole file, then saves the sheets' states. The first failed save of "default.par" is kept
 * under a mutex for later queries, and the status texts and user messages are built from the
 * returned structs.
 */
#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "agent/panels/agent_panels.h"
#include "agent/params/agent_params.h"
#include "agent/params/first_run_parameters.h"
#include "platform/fileio/fileio.h"
#include "platform/fileio/open_plain.h"
#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "platform/ui/panel_state.h"
#include "platform/ui/popup.h"
#include "shared/parameter_limits.h"

namespace agent {

namespace {

// Where the file name of a path begins.
size_t nameStart(const std::string& path) {
    // Either separator counts: "dir/x.par" gives 4, and a bare "x.par" gives 0.
    const size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? 0 : sep + 1;
}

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
    // Reached only for a value outside the enum's cases.
    return "";
}

namespace {

// Reads up to block.size() bytes; false when a read fails.
bool readInto(int file, std::vector<uint8_t>& block, size_t& have) {
    // ReadFile may return fewer bytes than asked, so it loops; 0 means end of file, which leaves
    // have below the block size, and readBlock then reports Short.
    have = 0;
    while (have < block.size()) {
        const long n = fileio::ReadFile(file, block.data() + have, static_cast<long>(block.size() - have));
        if (n < 0) return false;
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    return true;
}

bool isLink(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself rather than its target; with the error_code overload
    // a failed query yields false instead of throwing.
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

// The file's first parameter block; the reason of an unreadable file.
ParameterFileStatus readBlock(const std::string& path, std::vector<uint8_t>& block, std::string& reason) {
    // A link planted at the name would bring another file's bytes in as
    // settings; a FIFO would hold the read up.
    if (isLink(path)) {
        reason = "a link, not a plain file";
        return ParameterFileStatus::Unreadable;
    }
    // A name FileExists rejects may still be there as a special file: a directory or nothing
    // counts as Missing, and any other special file as Unreadable.
    if (!fileio::FileExists(path)) {
        std::error_code ec;
        if (!fileio::IsSpecialFile(path) || std::filesystem::is_directory(path, ec))
            return ParameterFileStatus::Missing;
        reason = fileio::kNotPlainFileReason;
        return ParameterFileStatus::Unreadable;
    }
    const int file = fileio::OpenFile(path, fileio::VAL_READ_ONLY, fileio::VAL_OPEN_AS_IS, fileio::VAL_BINARY);
    if (file < 0) {
        reason = fileio::LastErrorReason();
        return ParameterFileStatus::Unreadable;
    }
    // Zero-filled to exactly one block, so decode always gets a buffer of the full size.
    block.assign(kd::kMeasurementParametersSize, 0);
    size_t have = 0;
    const bool read = readInto(file, block, have);
    // The reason is taken before ReleaseFile, so it describes the read that failed.
    if (!read) reason = fileio::LastErrorReason();
    fileio::ReleaseFile(file);
    if (!read) return ParameterFileStatus::Unreadable;
    return have < block.size() ? ParameterFileStatus::Short : ParameterFileStatus::Ok;
}

}  // namespace

ParameterFileLoad loadParameterFile(const std::string& path) {
    ParameterFileLoad load;
    std::vector<uint8_t> block;
    load.status = readBlock(path, block, load.fault);
    if (load.status != ParameterFileStatus::Ok) return load;
    // Decoded into a local, so a damaged file leaves `para` unchanged.
    kd::MeasurementParameters loaded;
    kd::decode(block, loaded);
    if (!kd::parametersWithinLimits(loaded, load.fault)) {
        load.status = ParameterFileStatus::Damaged;
        return load;
    }
    // An earlier version saved a first run's zeros; they would be shown,
    // configured and then refused by the panels' OKs.
    load.unsetFields = kd::replaceUnsetFields(loaded, firstRunParameters());
    para = loaded;
    // True only when voltageRange or currentRange was among the replaced fields; any other good
    // load sets it back to false.
    rangesFromFirstRun = std::any_of(load.unsetFields.begin(), load.unsetFields.end(),
                                     [](const std::string& f) { return f == "voltageRange" || f == "currentRange"; });
    // Sheet states are recalled only after a load that succeeded.
    recallSheetStates(path);
    return load;
}

ParameterFileStatus load_parameters(const std::string& path) { return loadParameterFile(path).status; }

std::string parameterFileLoadText(const std::string& path, const ParameterFileLoad& load) {
    if (load.status == ParameterFileStatus::Damaged)
        return fmt::Fmt("%s\n%s:\n%s", parameterFileStatusText(load.status), path, load.fault);
    if (load.status == ParameterFileStatus::Unreadable)
        return fmt::Fmt("%s\n%s: %s", parameterFileStatusText(load.status), path, load.fault);
    if (load.status != ParameterFileStatus::Ok) return parameterFileStatusText(load.status);
    if (load.unsetFields.empty()) return "";
    std::string fields;
    // Joins the field names with commas, e.g. voltageRange and currentRange become "voltageRange,
    // currentRange".
    for (const std::string& f : load.unsetFields) fields += (fields.empty() ? "" : ", ") + f;
    // Only the file name is shown, not the folder.
    return fmt::Fmt("\"%s\" held unusable values: %s were 0 and take their first-run settings.",
                    path.substr(nameStart(path)), fields);
}

namespace {

// The new block, then what an older, longer plain file holds after its first
// block. A link or a special file at the name gives no tail: it is replaced.
bool parameterFileBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason) {
    bytes.assign(kd::kMeasurementParametersSize, 0);
    kd::encode(para, bytes.data());
    // With a link or no file at the name, no old bytes are read and the file holds just the new
    // block.
    if (isLink(path) || !fileio::FileExists(path)) return true;
    std::vector<unsigned char> old;
    if (!fileio::ReadWholeFile(path, old)) {
        reason = fileio::LastErrorReason();
        return false;
    }
    // Only bytes past one block are kept: an old file of one block plus 100 bytes keeps those 100
    // after the new block; an old file of one block or less contributes nothing.
    if (old.size() > bytes.size()) bytes.insert(bytes.end(), old.begin() + static_cast<long>(bytes.size()), old.end());
    return true;
}

std::mutex defaultFailureMutex;
std::optional<ParameterFileSave> firstDefaultFailure;

}  // namespace

ParameterFileSave saveParameterFile(const std::string& path) {
    // Starts out as a failure naming the parameter file; only full success returns a default
    // struct, whose status is Ok.
    ParameterFileSave save{ParameterFileStatus::NotWritten, path, ""};
    std::vector<uint8_t> bytes;
    if (!parameterFileBytes(path, bytes, save.reason)) return save;
    if (!fileio::WriteWholeFile(path, bytes.data(), bytes.size())) {
        save.reason = fileio::LastErrorReason();
        return save;
    }
    // Sheet states are saved only after the parameter file is written whole; when one fails,
    // save.path names that sheet's file instead.
    if (!saveSheetStates(path, save.path)) {
        save.reason = fileio::LastErrorReason();
        return save;
    }
    return {};
}

ParameterFileStatus save_parameters(const std::string& path) { return saveParameterFile(path).status; }

std::string parameterFileSaveText(const ParameterFileSave& save) {
    if (save.status == ParameterFileStatus::Ok) return "";
    return fmt::Fmt("%s\n%s: %s", parameterFileStatusText(save.status), save.path, save.reason);
}

std::string defaultParameterPath() { return fileio::joinPath(fileio::programFolder(), "default.par"); }

void saveDefaultParameters() {
    const ParameterFileSave save = saveParameterFile(defaultParameterPath());
    if (save.status == ParameterFileStatus::Ok) return;
    {
        std::lock_guard lock(defaultFailureMutex);
        // Only the first failure is kept; the lock is there because this may be called from any
        // thread.
        if (!firstDefaultFailure) firstDefaultFailure = save;
    }
    // The popup appears for every failure, not only the first.
    ui::MessagePopup("default.par", parameterFileSaveText(save));
}

std::optional<ParameterFileSave> defaultParameterFailure() {
    std::lock_guard lock(defaultFailureMutex);
    return firstDefaultFailure;
}

std::string panelStatePath(const std::string& parameterPath, EventSheet sheet) {
    static const char* const kSuffix[3] = {"s.pnl", "r.pnl", "sf.pnl"};
    const char* suffix = kSuffix[static_cast<int>(sheet)];
    // Looked for in the file name only, so a folder such as "old.parts" is never touched.
    const size_t name = nameStart(parameterPath);
    // Case-insensitive match within the file name: "dir/Test.PAR" gives "dir/Tests.pnl" for the
    // sampling sheet, and "dir/name" gives "dir/names.pnl".
    const long at = fileio::findPatternNoCase(parameterPath.substr(name), ".par");
    if (at < 0) return parameterPath + suffix;
    std::string out = parameterPath;
    out.replace(name + static_cast<size_t>(at), 4, suffix);
    return out;
}

std::array<std::string, 3> sheetStatePaths(const std::string& parameterPath) {
    return {panelStatePath(parameterPath, EventSheet::Sampling), panelStatePath(parameterPath, EventSheet::Rms),
            panelStatePath(parameterPath, EventSheet::Signalling)};
}

namespace {

std::array<int, 3> sheetPanels() {
    const AgentPanels& p = agentPanels();
    // Same order as EventSheet, so index i pairs each panel with its path from sheetStatePaths.
    return {p.panelEvSample, p.panelEvRMS, p.panelEvRund};
}

}  // namespace

void recallSheetStates(const std::string& parameterPath) {
    const std::array<std::string, 3> paths = sheetStatePaths(parameterPath);
    const std::array<int, 3> panels = sheetPanels();
    for (size_t i = 0; i < paths.size(); ++i)
        if (fileio::FileExists(paths[i])) ui::RecallPanelState(panels[i], paths[i], 0);
}

bool saveSheetStates(const std::string& parameterPath, std::string& unsaved) {
    const std::array<std::string, 3> paths = sheetStatePaths(parameterPath);
    const std::array<int, 3> panels = sheetPanels();
    for (size_t i = 0; i < paths.size(); ++i)
        if (panels[i] > 0 && ui::SavePanelState(panels[i], paths[i], 0) < 0) {
            unsaved = paths[i];
            return false;
        }
    return true;
}

}  // namespace agent
