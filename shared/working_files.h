#pragma once
// The viewer's working files, one row per analysis kind that has one: the
// suffix that follows a project's base name and the size of its records. The
// preparations write them, the reload reads them, and both programs' project
// removals and the plain-file check of a project find them here.
#include <cstddef>
#include <cstdlib>
#include <string>

namespace kd {

struct WorkingFileKind {
    int analysisKind;  // the viewer's analysis number
    const char* suffix;
    size_t recordSize;
    bool reloaded;  // offered by "Load compiled data"
};

inline constexpr WorkingFileKind kWorkingFiles[] = {
    {0, "en.tmp", 1248, true}, {1, "cust.tmp", 1124, true}, {2, "harm.tmp", 1028, true}, {3, "unb.tmp", 88, true},
    {4, "flk.tmp", 152, true}, {8, "sign.tmp", 20, true},  // read when present; no preparation writes it
    {9, "io.tmp", 72, false},
};

// The row of an analysis kind, nullptr for a kind without a working file.
constexpr const WorkingFileKind* workingFileKind(int analysisKind) {
    for (const WorkingFileKind& k : kWorkingFiles)
        if (k.analysisKind == analysisKind) return &k;
    return nullptr;
}

// The suffix of a kind's working file; a kind without one is a programming
// error, refused at compile time where the kind is a constant.
constexpr const char* workingFileSuffix(int analysisKind) {
    const WorkingFileKind* k = workingFileKind(analysisKind);
    if (!k) std::abort();
    return k->suffix;
}

// Whether the rest of a file name after a project's base name names one of its
// working files.
bool isWorkingFileSuffix(const std::string& rest);

}  // namespace kd
