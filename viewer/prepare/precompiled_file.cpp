/*
 * Looks a kind up in the working-file table and, for a reloadable one, reads its working file back
 * into a new list under a progress dialog, decoding each record from file order to host order.
 */
#include "viewer/prepare/precompiled_file.h"

#include <climits>
#include <vector>

#include "platform/fileio/fileio.h"
#include "platform/fileio/paths.h"
#include "platform/ui/popup.h"
#include "shared/project_files.h"
#include "shared/working_files.h"
#include "viewer/prepare/periodic_record.h"
#include "viewer/prepare/stop_messages.h"
#include "viewer/project/record_file_reader.h"

namespace viewer {

std::optional<PreCompiledKind> preCompiledKind(int kind) {
    const kd::WorkingFileKind* k = kd::workingFileKind(kind);
    // A kind absent from the table, or one not marked reloaded, has no pre-compiled file.
    if (!k || !k->reloaded) return std::nullopt;
    return PreCompiledKind{k->recordSize, k->suffix};
}

std::string PreCompiledFileName(int kind, const std::string& projectPath) {
    const auto k = preCompiledKind(kind);
    return k ? fileio::headerBaseName(projectPath) + k->suffix : std::string();
}

LoadResult LoadPreCompiledFile(int kind, const std::string& projectPath, Progress& progress) {
    LoadResult result;
    progress.open("Loading pre-compiled file", "Percent Complete", "Cancel");
    const auto k = preCompiledKind(kind);
    // loaded stays false here, so the caller keeps its current list.
    if (!k) {
        progress.close();
        return result;
    }
    // From here on loaded is true, even when the list cannot be made or the file is missing or
    // empty; the result then holds an empty or null list.
    result.loaded = true;
    result.recordList = lst::ListCreate(k->recordSize);
    const std::string path = PreCompiledFileName(kind, projectPath);
    long long size = 0;
    if (!result.recordList || !fileio::FileExists(path, &size) || size <= 0) {
        progress.close();
        return result;
    }
    RecordFileReader reader(path, k->recordSize, 0, -1);
    std::vector<unsigned char> item(k->recordSize);
    long long bytes = 0;
    // INT_MIN is never a percentage, so the first pass always shows 0.
    int shown = INT_MIN;
    for (;;) {
        // The share of file bytes read so far; size is above 0 here, so the division is safe: 50
        // of 200 bytes gives 25.
        const int percent = static_cast<int>(100 * bytes / size);
        // Only a changed percentage goes to update; an unchanged one only asks whether the user
        // cancelled.
        const bool cancelled = percent != shown ? progress.update(percent) : progress.cancelled();
        shown = percent;
        if (cancelled) {
            reportStopped();
            result.status = PrepareStatus::Cancelled;
            break;
        }
        const auto record = reader.next();
        if (record.empty()) break;
        bytes += static_cast<long long>(record.size());
        // item has the record size the reader was given, so each record is decoded whole.
        decodePeriodicWords(record.data(), item.data(), item.size());
        lst::ListInsertItem(result.recordList, item.data(), lst::END_OF_LIST);
    }
    // A cancel leaves the loop through break, so the dialog is closed on that path too.
    progress.close();
    return result;
}

}  // namespace viewer
