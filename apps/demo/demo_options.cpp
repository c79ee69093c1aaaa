/*
 * Parses the demo's command line into DemoOptions. Every option takes exactly one value; a
 * repeated option overwrites the earlier value, except --fault, whose values are all collected in
 * order.
 */
#include "apps/demo/demo_options.h"

#include <cstdlib>

namespace demo {

const char* const kDemoUsage =
    "usage: kddemo [--hours H] [--scenario NAME|FILE] [--fault SPEC]... [--out DIR]\n"
    "       kddemo --open FILE.hdr [--out DIR]\n";

bool parseDemoOptions(int argc, char** argv, DemoOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every argument is read as an option name followed by its value, so a last option without
        // a value fails the parse.
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--hours") {
            char* end = nullptr;
            o.hours = std::strtod(v.c_str(), &end);
            // Hours must parse in full and lie in (0, 8784], that is up to 366 days; "12x" or "0"
            // fail.
            if (*end || !(o.hours > 0) || o.hours > 24 * 366) return false;
        } else if (a == "--scenario") {
            o.scenario = v;
        } else if (a == "--out") {
            o.out = v;
        } else if (a == "--open") {
            o.open = v;
        } else if (a == "--fault") {
            o.faults.push_back(v);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace demo
