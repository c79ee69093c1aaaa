#pragma once
// Path rules used throughout both programs: joining, header base names, drives,
// case-insensitive name matching.
#include <string>
#include <vector>

namespace fileio {

// Joins a folder and a name; the folder may end in "/" or "\" or in neither.
std::string joinPath(const std::string& folder, const std::string& name);

// A folder text that ends with exactly one separator ("" stays "").
std::string withTrailingSeparator(const std::string& folder);

// The folder that holds a path: up to its last separator, "." for a bare name.
std::string folderOf(const std::string& path);

// The base name of a header path: one trailing ".hdr" removed, any case.
std::string headerBaseName(const std::string& headerPath);

// Case-insensitive position of needle in text, or -1.
long findPatternNoCase(const std::string& text, const std::string& needle);

// Wildcard match with * and ?, without regard to case.
bool wildcardMatch(const std::string& pattern, const std::string& name);

// The run-time's SplitPath: drive (the drive root that holds the path, without
// its trailing "/"; "" for the root file system), folder with its trailing
// separator, and file name.
void SplitPath(const std::string& path, std::string& drive, std::string& folder, std::string& name);

// The drive of a path: the longest drive root that contains it. Drive roots are
// the machine's mount points, the folders registered in code, and those listed
// one per line in "drives.conf" in the program folder.
std::string driveOf(const std::string& path);
void registerDrive(const std::string& root);
void clearRegisteredDrives();
std::vector<std::string> driveRoots();

// The last component of a name read from outside, so it can never leave the
// folder it is joined to; "" when nothing usable remains.
std::string confinedName(const std::string& name);

// Folders of the process: the program folder (where the programs keep their
// settings) and the current folder (relative paths resolve against it).
std::string programFolder();
void setProgramFolder(const std::string& folder);
std::string currentFolder();
bool setCurrentFolder(const std::string& folder);

}  // namespace fileio
