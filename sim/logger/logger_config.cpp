#include <cmath>
#include <sstream>

#include "platform/fileio/paths.h"
#include "platform/fmt/fmt.h"
#include "sim/logger/mrl5_logger.h"

namespace sim {
namespace {

constexpr const char* kPrefix = "/home/operator/";

// Refuses a name that is empty, longer than 90 bytes, holds a control byte, a wildcard or either
// slash, or is "." or "..", so the name stays one plain entry inside the drive folder.
bool usableName(const std::string& name) {
    if (name.empty() || name.size() > 90) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '*' || c == '?' || c == '/' || c == '\\') return false;
    return name != "." && name != "..";
}

}  // namespace

std::optional<LoggerConfig> parseLoggerConfig(const std::string& text, std::string& error) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    if (lines.size() < 4 || lines[0] != "1") {
        error = "not a logger configuration";
        return std::nullopt;
    }
    LoggerConfig c;
    const std::string& path = lines[2];
    // rfind(kPrefix, 0) is a starts-with test: "/home/operator/p1" yields "p1", while
    // "/home/other/p1" is refused.
    if (path.rfind(kPrefix, 0) != 0 || !usableName(path.substr(std::string(kPrefix).size()))) {
        error = "no usable project name in line 3";
        return std::nullopt;
    }
    c.projectName = path.substr(std::string(kPrefix).size());
    // The longest interval is the one the agent's panels allow, checked with
    // the rest of the project's parameters when the recording starts.
    if (lines[3] == "0") {
        c.storageInterval = 0.2f;
    } else if (fmt::Scan(lines[3], "%s>%f", &c.storageInterval) != 1 || !std::isfinite(c.storageInterval)) {
        error = "no storage interval in line 4";
        return std::nullopt;
    } else if (c.storageInterval < 0.2f) {
        error = "storage interval " + lines[3] + " below one cycle (0.2 s)";
        return std::nullopt;
    }
    for (size_t i = 4; i < lines.size(); ++i) {
        int a = 0, b = 0;
        // Only positive values replace the defaults, and a later line overrides an earlier one.
        // FTIM needs both of its numbers to scan before either counts.
        if (fmt::Scan(lines[i], "%s>FLPS %i", &a) == 1 && a > 0) c.durationIntervals = a;
        if (fmt::Scan(lines[i], "%s>FTIM %i;HNRZ %i", &a, &b) == 2) {
            if (a > 0) c.flickerInterval = a;
            if (b > 0) c.signallingBin = b;
        }
    }
    error.clear();
    return c;
}

}  // namespace sim
