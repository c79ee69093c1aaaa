/*
 * Path helpers that take both '/' and '\' as separators: joining, splitting, folder and base
 * names, matching without regard to case, and the drive a path lies on. A path's drive is the
 * longest root holding it, gathered afresh on each call from the mount table, the roots given to
 * registerDrive and the absolute lines of drives.conf in the program folder. One mutex guards the
 * registered roots and the cached program folder, which is read once from the running executable
 * unless set.
 */
#include "platform/fileio/paths.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>

namespace fileio {
namespace {

bool isSep(char c) { return c == '/' || c == '\\'; }

std::mutex folderMutex;
std::string programFolderValue;
std::vector<std::string> registered;

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// A lone "/" survives, so the root stays a root.
std::string stripTrailingSeps(std::string s) {
    while (s.size() > 1 && isSep(s.back())) s.pop_back();
    return s;
}

bool containsPath(const std::string& root, const std::string& path) {
    // Root "/" holds every absolute path; any other root must end at a separator in path, so
    // "/mnt/a" holds "/mnt/a/x" but not "/mnt/ab".
    if (root == "/") return !path.empty() && path[0] == '/';
    if (path.compare(0, root.size(), root) != 0) return false;
    return path.size() == root.size() || isSep(path[root.size()]);
}

std::vector<std::string> mountPoints() {
    std::vector<std::string> roots;
    std::ifstream in("/proc/self/mounts");
    std::string dev, mnt, rest;
    while (in >> dev >> mnt) {
        std::getline(in, rest);
        // /proc/mounts escapes blanks as \040
        std::string decoded;
        for (size_t i = 0; i < mnt.size(); ++i) {
            // A backslash and three octal digits become the one byte they give; the bound makes
            // sure all three digits are there.
            if (mnt[i] == '\\' && i + 3 < mnt.size()) {
                decoded.push_back(static_cast<char>(std::stoi(mnt.substr(i + 1, 3), nullptr, 8)));
                i += 3;
            } else {
                decoded.push_back(mnt[i]);
            }
        }
        roots.push_back(decoded);
    }
    // An unreadable or empty table still leaves "/" as a root.
    if (roots.empty()) roots.push_back("/");
    return roots;
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    std::string n = name;
    while (!n.empty() && isSep(n.front())) n.erase(0, 1);
    if (isSep(folder.back())) return folder + n;
    return folder + "/" + n;
}

std::string withTrailingSeparator(const std::string& folder) {
    if (folder.empty() || isSep(folder.back())) return folder;
    return folder + "/";
}

std::string folderOf(const std::string& path) {
    const size_t sep = path.find_last_of("/\\");
    // A bare name lies in "."; a name right under the root keeps "/" as its folder.
    if (sep == std::string::npos) return ".";
    return sep == 0 ? path.substr(0, 1) : path.substr(0, sep);
}

std::string headerBaseName(const std::string& headerPath) {
    const size_t n = headerPath.size();
    // The suffix is compared without regard to case: "scan.HDR" gives "scan".
    if (n >= 4 && findPatternNoCase(headerPath.substr(n - 4), ".hdr") == 0) return headerPath.substr(0, n - 4);
    return headerPath;
}

long findPatternNoCase(const std::string& text, const std::string& needle) {
    auto it = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                          [](char a, char b) { return lower(a) == lower(b); });
    // An empty needle is found at 0.
    return it == text.end() && !needle.empty() ? -1 : static_cast<long>(it - text.begin());
}

bool wildcardMatch(const std::string& pattern, const std::string& name) {
    // star holds the last '*' seen and mark the name position it has absorbed up to; on a mismatch
    // the star takes one more character. Pattern "a*c" on "abc": '*' sets mark 1, 'c' fails on
    // 'b', mark becomes 2, 'c' matches.
    size_t p = 0, s = 0, star = std::string::npos, mark = 0;
    while (s < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[s]))) {
            ++p;
            ++s;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = s;
        } else if (star != std::string::npos) {
            p = star + 1;
            s = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

void SplitPath(const std::string& path, std::string& drive, std::string& folder, std::string& name) {
    // The folder keeps its trailing separator, and a drive is split off only when the longest root
    // is not "/": with root "/mnt/usb", "/mnt/usb/d/f.txt" gives "/mnt/usb", "/d/" and "f.txt".
    size_t cut = path.find_last_of("/\\");
    std::string dir = cut == std::string::npos ? "" : path.substr(0, cut + 1);
    name = cut == std::string::npos ? path : path.substr(cut + 1);
    std::string root = dir.empty() ? "" : driveOf(path);
    if (root.empty() || root == "/") {
        drive.clear();
        folder = dir;
    } else {
        drive = root;
        folder = dir.substr(root.size());
        if (folder.empty()) folder = "/";
    }
}

std::vector<std::string> driveRoots() {
    std::vector<std::string> roots = mountPoints();
    {
        std::lock_guard<std::mutex> lock(folderMutex);
        roots.insert(roots.end(), registered.begin(), registered.end());
    }
    std::ifstream conf(joinPath(programFolder(), "drives.conf"));
    std::string line;
    while (std::getline(conf, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] == '/') roots.push_back(stripTrailingSeps(line));
    }
    return roots;
}

std::string driveOf(const std::string& path) {
    std::string best;
    for (const auto& r : driveRoots()) {
        std::string root = stripTrailingSeps(r);
        // With roots "/" and "/mnt/usb", "/mnt/usb/x" gives "/mnt/usb"; a relative path matches no
        // root and gives an empty string.
        if (containsPath(root, path) && root.size() > best.size()) best = root;
    }
    return best;
}

void registerDrive(const std::string& root) {
    std::lock_guard<std::mutex> lock(folderMutex);
    registered.push_back(stripTrailingSeps(root));
}

void clearRegisteredDrives() {
    std::lock_guard<std::mutex> lock(folderMutex);
    registered.clear();
}

std::string confinedName(const std::string& name) {
    size_t cut = name.find_last_of("/\\");
    std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
    // Only the last component is kept, so "a/../b" gives "b"; "." and ".." give an empty string.
    if (last == "." || last == "..") return "";
    return last;
}

std::string programFolder() {
    std::lock_guard<std::mutex> lock(folderMutex);
    if (programFolderValue.empty()) {
        char buf[4096];
        // readlink adds no terminator, so its length builds the string.
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) {
            std::string exe(buf, static_cast<size_t>(n));
            programFolderValue = exe.substr(0, exe.find_last_of('/'));
        } else {
            programFolderValue = ".";
        }
    }
    return programFolderValue;
}

void setProgramFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(folderMutex);
    programFolderValue = stripTrailingSeps(folder);
}

std::string currentFolder() {
    char buf[4096];
    // Falls back to "." when getcwd fails.
    return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string(".");
}

bool setCurrentFolder(const std::string& folder) { return ::chdir(folder.c_str()) == 0; }

}  // namespace fileio
