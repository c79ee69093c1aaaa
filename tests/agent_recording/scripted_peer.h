#pragma once
// An instrument on the in-process link that answers every completion query
// with "1" (or "0" for the one line told to fail) and keeps every line it got.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/visa/transport.h"

namespace rectest {

class ScriptedPeer {
public:
    // Registers the peer for the resource ("GPIB::9"); removed again on destruction.
    explicit ScriptedPeer(std::string resource);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    void failLinesStartingWith(const std::string& prefix);
    // Every line received (without its line feed), oldest first.
    std::vector<std::string> lines() const;

    struct State;

private:
    std::string resource_;
    std::shared_ptr<State> state_;
};

}  // namespace rectest
