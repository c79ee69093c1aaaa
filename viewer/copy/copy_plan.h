#pragma once
// Which files a copy from the logger's drive takes, kind by kind.
#include <string>
#include <string_view>
#include <vector>

#include "shared/project_header.h"

namespace viewer {

struct CopyKind {
    int item;  // checklist item that chooses the kind; -1: always copied
    std::string_view ext;
    int count;               // numbers 0 to count - 1
    std::string_view title;  // of its progress dialog
};

// Part sets whose ".kdr" and ".kdw" files are copied: all lastPartIndex + 1,
// but with more than 20 part sets only 0 to lastPartIndex - 2.
int copiedPartSets(int lastPartIndex);

// The kinds in the order they are copied, with their counts from the
// header's counters (negative counters copy nothing).
std::vector<CopyKind> copyPlan(const kd::ProjectHeader& header);

// The plan with each kind's count cut to the numbers its files on disk reach
// ("<sourceBase>_<n><ext>", the highest n plus one): a header's counters alone
// would have the copy look for a million part sets that were never written.
std::vector<CopyKind> withinFilesPresent(std::vector<CopyKind> plan, const std::string& sourceBase);

}  // namespace viewer
