#pragma once
// Splitting a command line into its commands and a command into header and
// parameters, as the analyzer reads them.
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct Command {
    std::string text;    // as received, trimmed
    std::string base;    // header in capitals, leading ':' and trailing digits removed
    int suffix = -1;     // the digits at the end of the header, -1 when none
    bool query = false;  // the header ends with '?'
    std::string params;  // everything after the header, trimmed
};

// Commands are separated by ';' outside double quotes; empty ones are dropped.
std::vector<Command> splitCommandLine(std::string_view line);

// Parameters separated by ',' outside quotes and parentheses, each trimmed.
std::vector<std::string> splitParams(std::string_view params);

// "(a:b)" with integers; false when the text is no such range.
bool parseRange(std::string_view text, long& first, long& last);

}  // namespace sim
