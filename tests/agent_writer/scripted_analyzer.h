#pragma once
// A scripted analyzer behind a VISA session: it answers the snapshot's
// commands from settings a test chooses and records every command line.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/visa/transport.h"
#include "platform/visa/visa.h"

namespace kdtest {

struct AnalyzerScript {
    int32_t sbtr = 1000000, satr = 1000000, sctt = 102;
    float gfrq = 10000, smpl = 5;
    char freezeOnAnswer = '1';  // 0: no answer at all
    char freezeOffAnswer = '1';
    int statusWords = 6;       // words of the status reply before its completion byte
    long sampleShortfall = 0;  // samples left out of the sample reply
    std::string failingWrite;  // a command line that starts so is refused by the link
};

// Sample j of channel ch (0-2 voltages, 3-5 currents) as the script sends it.
inline float scriptedSample(int ch, long j) { return static_cast<float>(ch * 100000 + j); }

class ScriptedLink : public visa::Transport {
public:
    explicit ScriptedLink(std::shared_ptr<AnalyzerScript> script) : script_(std::move(script)) {}

    long write(const char* data, size_t count, double timeoutSeconds) override;
    long read(char* data, size_t count, double timeoutSeconds) override;
    size_t available() override;
    void deviceClear() override { discardInput(); }
    void sendBreak(double) override {}
    int statusByte() override { return available() ? 0x10 : 0; }
    void discardInput() override;

    std::vector<std::string> lines();

private:
    void answer(const std::string& line);

    std::shared_ptr<AnalyzerScript> script_;
    std::mutex mutex_;
    std::string pending_;
    std::deque<char> output_;
    std::vector<std::string> lines_;
};

// Registers a scripted link for "GPIB::7" and opens a session on it.
class ScriptedSession {
public:
    ScriptedSession();
    ~ScriptedSession();
    ScriptedSession(const ScriptedSession&) = delete;
    ScriptedSession& operator=(const ScriptedSession&) = delete;

    visa::ViSession vi() const { return vi_; }
    AnalyzerScript& script() { return *script_; }
    std::vector<std::string> lines() { return link_ ? link_->lines() : std::vector<std::string>{}; }

private:
    std::shared_ptr<AnalyzerScript> script_ = std::make_shared<AnalyzerScript>();
    ScriptedLink* link_ = nullptr;
    visa::ViSession rm_ = 0, vi_ = 0;
};

}  // namespace kdtest
