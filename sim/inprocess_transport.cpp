#include "sim/inprocess_transport.h"

#include <algorithm>

#include "platform/clock/clock.h"

namespace sim {
namespace {

// Waits are cut into short steps so that a command written by another thread
// is seen soon; on the virtual clock each step costs no real time.
constexpr double kStep = 0.005;
constexpr double kPollWait = 0.002;

class InProcessTransport final : public visa::Transport {
public:
    explicit InProcessTransport(std::shared_ptr<Analyzer> a) : a_(std::move(a)) {}

    long write(const char* data, size_t count, double timeoutSeconds) override {
        switch (a_->link()) {
        case Analyzer::Link::Gone: return -1;
        case Analyzer::Link::Stalled: clk::Delay(timeoutSeconds); return 0;
        case Analyzer::Link::Up: break;
        }
        a_->receive(data, count);
        return static_cast<long>(count);
    }

    long read(char* data, size_t count, double timeoutSeconds) override {
        const double deadline = clk::Timer() + timeoutSeconds;
        for (;;) {
            const Analyzer::Link link = a_->link();
            if (link == Analyzer::Link::Gone) return -1;
            if (link == Analyzer::Link::Up) {
                if (size_t n = a_->read(data, count)) return static_cast<long>(n);
            }
            const double now = clk::Timer();
            if (now >= deadline) return 0;
            const double wait = std::min({deadline - now, a_->secondsUntilOutput(), kStep});
            clk::Delay(std::max(wait, 1e-4));
        }
    }

    size_t available() override {
        if (a_->link() != Analyzer::Link::Up) return 0;
        if (size_t n = a_->available()) return n;
        // A poll that finds nothing waits a moment, so polling loops do not spin.
        clk::Delay(std::max(1e-4, std::min(kPollWait, a_->secondsUntilOutput())));
        return a_->link() == Analyzer::Link::Up ? a_->available() : 0;
    }

    void deviceClear() override { a_->deviceClear(); }
    void sendBreak(double) override { a_->serialBreak(); }

    int statusByte() override {
        if (a_->link() != Analyzer::Link::Up) return -1;
        int stb = a_->statusByte();
        if (stb >= 0 && !(stb & 0x10)) {
            clk::Delay(std::max(1e-4, std::min(kPollWait, a_->secondsUntilOutput())));
            stb = a_->link() == Analyzer::Link::Up ? a_->statusByte() : -1;
        }
        return stb;
    }

    void discardInput() override { a_->discardOutput(); }

private:
    std::shared_ptr<Analyzer> a_;
};

}  // namespace

std::unique_ptr<visa::Transport> makeInProcessTransport(std::shared_ptr<Analyzer> analyzer) {
    return std::make_unique<InProcessTransport>(std::move(analyzer));
}

}  // namespace sim
