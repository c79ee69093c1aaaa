#pragma once
// The working files of the periodic analyses ("<base>en.tmp", "harm.tmp", ...):
// the kind's records back to back, no header. Reloading one replaces the
// prepared list without preparing again.
#include <cstddef>
#include <optional>
#include <string>

#include "viewer/prepare/prepare_types.h"
#include "viewer/prepare/progress.h"

namespace viewer {

struct PreCompiledKind {
    size_t recordSize;
    const char* suffix;  // follows the base name directly
};

// Kinds 0, 1, 2, 3, 4 and 8 can be reloaded; none for any other kind.
std::optional<PreCompiledKind> preCompiledKind(int kind);

// The working file of a kind for a project header, "" for a kind without one
// that is reloaded.
std::string PreCompiledFileName(int kind, const std::string& projectPath);

struct LoadResult {
    bool loaded = false;  // false: the kind has no working file; keep the list as it is
    PrepareStatus status = PrepareStatus::Complete;
    lst::ListType recordList;  // the whole records of the file (empty when it is missing)
};

// Loads the whole records of the kind's working file; a partial last record is
// left out. A cancel keeps the records loaded so far.
LoadResult LoadPreCompiledFile(int kind, const std::string& projectPath, Progress& progress);

}  // namespace viewer
