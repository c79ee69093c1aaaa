/*
 * Implements a fake VISA transport that collects written bytes into newline-ended lines, records
 * each line and queues a scripted reply, which read hands back. Replies are built in answer from
 * the AnalyzerScript that the link shares with its session, so a test's script edits affect the
 * next command. Each public call takes the mutex. The session registers a factory for "GPIB::7"
 * that creates the link and keeps a raw pointer to it for lines().
 */
#include "scripted_analyzer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <regex>

#include "platform/clock/clock.h"
#include "shared/byte_order.h"

namespace kdtest {
namespace {

// Frames data as '#', the digit count of the length, the length, then the data: 10 bytes become
// "#210" followed by the data.
std::string block(const std::string& data) {
    const std::string length = std::to_string(data.size());
    return "#" + std::to_string(length.size()) + length + data;
}

// Four bytes in the byte order kd::putU32 writes.
std::string word(uint32_t v) {
    uint8_t b[4];
    kd::putU32(b, v);
    return std::string(reinterpret_cast<char*>(b), 4);
}

}  // namespace

long ScriptedLink::write(const char* data, size_t count, double) {
    std::lock_guard lock(mutex_);
    const std::string text(data, count);
    // The refusal prefix is matched against the pending text plus this write, before anything is
    // stored. A refused write leaves no line recorded and returns -1.
    if (!script_->failingWrite.empty() && (pending_ + text).rfind(script_->failingWrite, 0) == 0) return -1;
    pending_ += text;
    size_t end;
    // Only complete lines are answered, without their newline. A trailing partial line waits in
    // pending_ for the next write.
    while ((end = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        lines_.push_back(line);
        answer(line);
    }
    return static_cast<long>(count);
}

void ScriptedLink::answer(const std::string& line) {
    const AnalyzerScript& s = *script_;
    std::string reply;
    if (line == "FRZ ON;*OPC?" || line == "FRZ OFF;*OPC?") {
        const char a = line == "FRZ ON;*OPC?" ? s.freezeOnAnswer : s.freezeOffAnswer;
        // A zero answer character queues nothing, so the reader's wait runs out.
        if (a == 0) return;
        reply = block(std::string(1, a)) + "\n";
    } else if (line.rfind("SACT;", 0) == 0) {
        // The three ints are sent as is, the two floats by their bits, and 77 as the sixth word.
        // statusWords below 6 drops words from the end, and the completion block "1" follows in
        // every case.
        const uint32_t words[] = {static_cast<uint32_t>(s.sbtr),   static_cast<uint32_t>(s.satr),
                                  static_cast<uint32_t>(s.sctt),   std::bit_cast<uint32_t>(s.gfrq),
                                  std::bit_cast<uint32_t>(s.smpl), 77u};
        for (int i = 0; i < s.statusWords && i < 6; ++i) reply += block(word(words[i]));
        reply += block("1") + "\n";
    } else if (line.rfind("WAVE", 0) == 0) {
        // Each match is one "WAVEn? c,(first:last)" query, with several allowed in a line. Code 5
        // maps phases 1-3 to channels 0-2 and code 4 to 3-5, so "WAVE3? 4" gives channel 5.
        static const std::regex query(R"(WAVE([1-3])\? ([45]),\((-?\d+):(-?\d+)\))");
        bool firstChannel = true;
        for (std::sregex_iterator it(line.begin(), line.end(), query), e; it != e; ++it) {
            const int phase = std::stoi((*it)[1]);
            const int ch = ((*it)[2] == "5" ? 0 : 3) + phase - 1;
            const long first = std::stol((*it)[3]), last = std::stol((*it)[4]);
            std::string data;
            // The shortfall shortens only the first query of the line: with -8000:2000 and a
            // shortfall of 1, it sends 10000 samples instead of 10001.
            for (long j = first; j <= last - (firstChannel ? s.sampleShortfall : 0); ++j)
                data += word(std::bit_cast<uint32_t>(scriptedSample(ch, j)));
            reply += block(data);
            firstChannel = false;
        }
        // A single newline ends all the blocks. Lines that match none of the three forms queue
        // nothing.
        reply += "\n";
    }
    output_.insert(output_.end(), reply.begin(), reply.end());
}

long ScriptedLink::read(char* data, size_t count, double timeoutSeconds) {
    {
        std::lock_guard lock(mutex_);
        // With nothing queued, read sleeps the whole timeout on the clock outside the lock and
        // returns 0, so a write can still get through meanwhile.
        if (output_.empty()) {
            // Nothing will come without a new command: let the wait run out.
        } else {
            // Copies up to count bytes and returns at once with fewer if fewer are queued.
            size_t n = 0;
            while (n < count && !output_.empty()) {
                data[n++] = output_.front();
                output_.pop_front();
            }
            return static_cast<long>(n);
        }
    }
    clock().sleep(timeoutSeconds);
    return 0;
}

size_t ScriptedLink::available() {
    std::lock_guard lock(mutex_);
    return output_.size();
}

void ScriptedLink::discardInput() {
    std::lock_guard lock(mutex_);
    output_.clear();
}

std::vector<std::string> ScriptedLink::lines() {
    std::lock_guard lock(mutex_);
    return lines_;
}

ScriptedSession::ScriptedSession() {
    // The factory captures this and points link_ at each new link. The script is shared, not
    // copied.
    visa::registerTransport("GPIB::7", [this] {
        auto link = std::make_unique<ScriptedLink>(script_);
        link_ = link.get();
        return link;
    });
    EXPECT_GE(visa::viOpenDefaultRM(&rm_), 0);
    EXPECT_GE(visa::viOpen(rm_, "GPIB::7", visa::VI_NO_LOCK, 0, &vi_), 0);
}

ScriptedSession::~ScriptedSession() {
    visa::viClose(rm_);
    // An empty factory is registered under the name on destruction.
    visa::registerTransport("GPIB::7", {});
}

}  // namespace kdtest
