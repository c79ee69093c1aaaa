#pragma once
// An analyzer that says what it is given: a VISA transport, registered for a
// resource, that answers the session's set-up (every "*OPC?" with "1") until
// it is armed, then hands out the armed bytes as the analyzer's replies and
// ignores what it is sent.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/visa/transport.h"

namespace fuzz {

class ReplayState {
public:
    void arm(const uint8_t* data, size_t size) {
        std::lock_guard lock(mutex_);
        replies_.assign(data, data + size);
        at_ = 0;
        armed_ = true;
    }
    void disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
        replies_.clear();
        setup_.clear();
        line_.clear();
        at_ = 0;
    }

    void sent(const char* data, size_t count) {
        std::lock_guard lock(mutex_);
        if (armed_) return;
        for (size_t i = 0; i < count; ++i) {
            if (data[i] != '\n') {
                line_ += data[i];
                continue;
            }
            if (line_.size() >= 5 && line_.compare(line_.size() - 5, 5, "*OPC?") == 0) setup_ += "1\n";
            line_.clear();
        }
    }

    // Bytes copied; 0 when nothing is there.
    size_t take(char* data, size_t count) {
        std::lock_guard lock(mutex_);
        if (!armed_) {
            const size_t n = std::min(count, setup_.size());
            setup_.copy(data, n);
            setup_.erase(0, n);
            return n;
        }
        const size_t n = std::min(count, replies_.size() - at_);
        if (n > 0) std::memcpy(data, replies_.data() + at_, n);
        at_ += n;
        return n;
    }

    size_t waiting() {
        std::lock_guard lock(mutex_);
        if (!armed_) return setup_.size();
        return replies_.size() - at_;
    }

    bool usedUp() {
        std::lock_guard lock(mutex_);
        return armed_ && at_ >= replies_.size();
    }

    void clearSetup() {
        std::lock_guard lock(mutex_);
        if (!armed_) setup_.clear();
    }

private:
    std::mutex mutex_;
    bool armed_ = false;
    std::vector<uint8_t> replies_;
    size_t at_ = 0;
    std::string setup_, line_;
};

class ReplayTransport final : public visa::Transport {
public:
    explicit ReplayTransport(std::shared_ptr<ReplayState> state) : state_(std::move(state)) {}

    long write(const char* data, size_t count, double) override {
        state_->sent(data, count);
        return static_cast<long>(count);
    }
    long read(char* data, size_t count, double timeoutSeconds) override {
        if (const size_t n = state_->take(data, count); n > 0) return static_cast<long>(n);
        clk::Delay(timeoutSeconds);
        return 0;
    }
    size_t available() override { return state_->waiting(); }
    // The replies are what arrives after any clear.
    void deviceClear() override { state_->clearSetup(); }
    void sendBreak(double) override { state_->clearSetup(); }
    int statusByte() override { return available() > 0 ? 0x10 : 0; }
    void discardInput() override { state_->clearSetup(); }

private:
    std::shared_ptr<ReplayState> state_;
};

// Registers the transport for the resource; every session opened on it shares the state.
inline std::shared_ptr<ReplayState> registerReplay(const std::string& resource) {
    auto state = std::make_shared<ReplayState>();
    visa::registerTransport(resource, [state] { return std::make_unique<ReplayTransport>(state); });
    return state;
}

}  // namespace fuzz
