/*
 * A ScriptedPeer plays the instrument behind one resource name by registering a transport factory
 * with visa, and every transport made by that factory shares one State. A write collects bytes up
 * to each line feed, stores the line, and queues "1\n" for each line ending in "*OPC?", or "0\n"
 * when the line starts with the fail prefix. A read drains the queued answers. When none are
 * queued, it waits the timeout on the clk clock and returns 0. Every access to State holds its
 * mutex, so the test thread can read lines() while the agent writes.
 */
#include "scripted_peer.h"

#include <algorithm>

#include "platform/clock/clock.h"

namespace rectest {

// partial holds the bytes received since the last line feed, output holds answers not yet read,
// and an empty failPrefix means no line fails.
struct ScriptedPeer::State {
    std::mutex mutex;
    std::string partial, output, failPrefix;
    std::vector<std::string> lines;
};

namespace {

class PeerTransport final : public visa::Transport {
public:
    explicit PeerTransport(std::shared_ptr<ScriptedPeer::State> s) : s_(std::move(s)) {}

    long write(const char* data, size_t count, double) override {
        std::lock_guard lock(s_->mutex);
        for (size_t i = 0; i < count; ++i) {
            if (data[i] != '\n') {
                s_->partial += data[i];
                continue;
            }
            const std::string line = s_->partial;
            s_->partial.clear();
            s_->lines.push_back(line);
            if (line.size() >= 5 && line.compare(line.size() - 5, 5, "*OPC?") == 0) {
                // rfind with position 0 only tests whether the line starts with the prefix.
                const bool fail = !s_->failPrefix.empty() && line.rfind(s_->failPrefix, 0) == 0;
                s_->output += fail ? "0\n" : "1\n";
            }
        }
        return static_cast<long>(count);
    }
    long read(char* data, size_t count, double timeoutSeconds) override {
        {
            std::lock_guard lock(s_->mutex);
            if (!s_->output.empty()) {
                // A short read buffer takes only part of the output, and the rest stays queued for
                // the next read.
                const size_t n = std::min(count, s_->output.size());
                s_->output.copy(data, n);
                s_->output.erase(0, n);
                return static_cast<long>(n);
            }
        }
        // The wait happens outside the lock, so writes can still arrive during it.
        clk::Delay(timeoutSeconds);
        return 0;
    }
    size_t available() override {
        std::lock_guard lock(s_->mutex);
        return s_->output.size();
    }
    void deviceClear() override { discardInput(); }
    void sendBreak(double) override { discardInput(); }
    // Returns 0x10 exactly when answers are waiting, and 0 otherwise.
    int statusByte() override { return available() ? 0x10 : 0; }
    void discardInput() override {
        std::lock_guard lock(s_->mutex);
        s_->output.clear();
    }

private:
    std::shared_ptr<ScriptedPeer::State> s_;
};

}  // namespace

ScriptedPeer::ScriptedPeer(std::string resource) : resource_(std::move(resource)), state_(std::make_shared<State>()) {
    // The lambda captures its own copy of the shared pointer, so transports already made keep
    // State alive after the peer is destroyed.
    auto state = state_;
    visa::registerTransport(resource_, [state] { return std::make_unique<PeerTransport>(state); });
}

// Registering an empty factory removes the peer from the resource name.
ScriptedPeer::~ScriptedPeer() { visa::registerTransport(resource_, {}); }

void ScriptedPeer::failLinesStartingWith(const std::string& prefix) {
    std::lock_guard lock(state_->mutex);
    state_->failPrefix = prefix;
}

std::vector<std::string> ScriptedPeer::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

}  // namespace rectest
