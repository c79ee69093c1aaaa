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
    explicit InProcessTransport(std::shared_ptr<Analyzer> a) : a_(std::move(a)), model_(a_->scenario().model) {}

    long write(const char* data, size_t count, double timeoutSeconds) override {
        switch (a_->link()) {
        case Analyzer::Link::Gone:
            return -1;
        case Analyzer::Link::Stalled:
            clk::Delay(timeoutSeconds);
            return 0;
        case Analyzer::Link::Up:
            break;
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

    // A stalled link shows no message; a vanished analyzer is not present.
    int statusByte() override {
        int stb = a_->link() == Analyzer::Link::Up ? a_->statusByte() : 0;
        if (!(stb & 0x10)) {
            clk::Delay(std::max(1e-4, std::min(kPollWait, a_->secondsUntilOutput())));
            stb = a_->link() == Analyzer::Link::Up ? a_->statusByte() : 0;
        }
        return std::max(stb, 0);
    }

    bool present() override { return a_->link() != Analyzer::Link::Gone; }
    std::string instanceName() const override { return "simulated " + model_; }

    void discardInput() override { a_->discardOutput(); }

private:
    std::shared_ptr<Analyzer> a_;
    std::string model_;
};

}  // namespace

std::unique_ptr<visa::Transport> makeInProcessTransport(std::shared_ptr<Analyzer> analyzer) {
    return std::make_unique<InProcessTransport>(std::move(analyzer));
}

}  // namespace sim
