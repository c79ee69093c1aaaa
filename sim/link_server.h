#pragma once
// Serves an analyzer on a pseudo-terminal or on a TCP port of 127.0.0.1, the way
// the analyzer sits on a serial line: bytes in, replies and cycles out, a NUL
// byte for a break.
#include <atomic>
#include <memory>
#include <string>

#include "sim/analyzer.h"

namespace sim {

class LinkServer {
public:
    virtual ~LinkServer() = default;
    // Pumps bytes until stop is set (it is looked at every 50 ms at least).
    virtual void run(Analyzer& analyzer, bool maxPace, const std::atomic<bool>& stop) = 0;
    // The slave's path ("/dev/pts/7") or the port ("127.0.0.1:5025").
    virtual std::string address() const = 0;
};

// A pseudo-terminal in raw mode. The server keeps a slave open itself, so the
// terminal stays (under the same name) while hosts close and reopen it.
std::unique_ptr<LinkServer> openPtyServer(std::string& error);
// A listening socket on 127.0.0.1 (port 0 picks a free one); one host at a time.
std::unique_ptr<LinkServer> openTcpServer(int port, std::string& error);

}  // namespace sim
