/*
 * Parses rvtsim's arguments into RvtsimOptions and builds the usage text, whose list of built-in
 * scenarios comes from the scenario table. Parsing returns the first error it meets and leaves the
 * options partly filled.
 */
#include "sim/rvtsim_options.h"

#include <charconv>

#include "sim/scenario.h"

namespace sim {

std::string rvtsimUsage() {
    std::string names;
    for (const auto& n : builtinScenarioNames()) names += (names.empty() ? "" : ", ") + n;
    return "usage: rvtsim (--pty | --tcp PORT) [--scenario NAME|FILE] [--speed X|max]\n"
           "              [--fault NAME[=VALUE]]... [--log FILE|-]\n"
           "  --pty           open a pseudo-terminal and print its path as the first line\n"
           "  --tcp PORT      listen on 127.0.0.1:PORT (0: any free port) and print the address\n"
           "  --scenario      a built-in scenario (" +
           names +
           ") or a scenario file\n"
           "  --speed         1 real time, X times faster, max: next cycle once the last was taken\n"
           "  --fault         silent, echo, cr_only, wrong_opc, foreign_id, repeat_count=N,\n"
           "                  bad_fsta=N, garble=N, short=N, stall=N[,S], vanish=N,S\n"
           "  --log           write every received command line to FILE (- for standard error)\n";
}

std::string parseRvtsimOptions(const std::vector<std::string>& args, RvtsimOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Consumes the next argument as this option's value and moves i past it; returns false
        // when the option is the last argument.
        auto next = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--pty") {
            // --pty and --tcp exclude each other; repeating either one is refused too.
            if (o.link != RvtsimOptions::Link::None) return "choose one of --pty and --tcp";
            o.link = RvtsimOptions::Link::Pty;
        } else if (a == "--tcp") {
            if (o.link != RvtsimOptions::Link::None) return "choose one of --pty and --tcp";
            int port = -1;
            if (!next(v)) return "--tcp needs a port";
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
            // The whole text must be the number: "80x" stops early and fails the end check.
            if (ec != std::errc() || p != v.data() + v.size() || port < 0 || port > 65535)
                return "--tcp needs a port from 0 to 65535";
            o.link = RvtsimOptions::Link::Tcp;
            o.port = port;
        } else if (a == "--scenario") {
            // An empty scenario value is refused, so the default "normal" is replaced only by a
            // real name or path.
            if (!next(o.scenario) || o.scenario.empty()) return "--scenario needs a name or a file";
        } else if (a == "--speed") {
            if (!next(v)) return "--speed needs a factor or max";
            if (v == "max") {
                o.pace = Pace::asFastAsRead();
            } else {
                double f = 0;
                auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
                // The negated test also rejects NaN, and an infinite factor fails the 1e6 cap.
                if (ec != std::errc() || p != v.data() + v.size() || !(f > 0) || f > 1e6)
                    return "--speed needs a factor above 0 or max";
                o.pace = Pace::times(f);
            }
        } else if (a == "--fault") {
            if (!next(v) || v.empty()) return "--fault needs a name";
            const size_t eq = v.find('=');
            // "--fault stall=3,2" becomes ("fault.stall", "3,2"). A bare name such as "--fault
            // echo" gets "1", which turns a flag on.
            o.faults.emplace_back("fault." + v.substr(0, eq), eq == std::string::npos ? "1" : v.substr(eq + 1));
        } else if (a == "--log") {
            if (!next(o.logFile) || o.logFile.empty()) return "--log needs a file or -";
        } else {
            return "unknown option " + a;
        }
    }
    // Without --help a link is required; with it, the link may be missing.
    if (!o.help && o.link == RvtsimOptions::Link::None) return "choose --pty or --tcp";
    return {};
}

}  // namespace sim
