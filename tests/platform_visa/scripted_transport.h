/*
 * ScriptedPeer holds state shared between a test and the ScriptedTransport objects that a session
 * creates through visa::Transport: the test feeds input and sets flags, and the transport records
 * what the session does. ScopedPeer registers a factory under a resource name, so each viOpen of
 * that name builds a new ScriptedTransport over the same peer. The peer outlives its transports
 * because each one shares ownership of it. The open counter lets tests see how many links are
 * alive at a time.
 */
#pragma once
// An in-process peer for tests: the bytes it sends are fed by the test or
// produced line by line by an answer function; everything the session writes,
// every break and device clear and every serial setting is recorded. Waits
// run on the injectable clock.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/visa/transport.h"

namespace kdtest {

struct ScriptedPeer {
    std::mutex mutex;
    std::string input;               // waiting for the session
    std::string written;             // everything the session wrote
    std::vector<std::string> lines;  // the written lines, without their line feed
    // Called once per completed line; its result is appended to input within the same write, so a
    // query's reply is already waiting when write returns.
    std::function<std::string(const std::string& line)> answer;
    // Continuous output: sent again 0.2 s after the last copy was taken.
    std::string stream;
    // One entry per accepted configureSerial call, newest last.
    std::vector<visa::SerialSettings> settings;
    int breaks = 0;
    int clears = 0;
    // Raised by each ScriptedTransport constructor and lowered by its destructor, so it counts the
    // live links to this peer.
    std::atomic<int> open{0};
    // Set by tests: present drives present(), refuseSettings makes configureSerial fail, and gone
    // makes every read and write return -1.
    bool present = true;
    bool refuseSettings = false;
    bool gone = false;

    void feed(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex);
        input += bytes;
    }
    // The bytes the session has not yet taken; available() and statusByte() both rest on this
    // count.
    size_t waiting() {
        std::lock_guard<std::mutex> lock(mutex);
        return input.size();
    }
    std::string writtenText() {
        std::lock_guard<std::mutex> lock(mutex);
        return written;
    }
    std::vector<std::string> writtenLines() {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
};

class ScriptedTransport final : public visa::Transport {
public:
    // Shares ownership of the peer, so the peer stays valid for as long as any transport does,
    // even after its ScopedPeer is gone.
    explicit ScriptedTransport(std::shared_ptr<ScriptedPeer> peer) : peer_(std::move(peer)) { ++peer_->open; }
    ~ScriptedTransport() override { --peer_->open; }

    // The timeout is ignored. Unless the peer is gone, the whole count is reported as written.
    // Bytes after the last line feed stay in pending_ until a later write completes the line.
    long write(const char* data, size_t count, double) override {
        std::lock_guard<std::mutex> lock(peer_->mutex);
        if (peer_->gone) return -1;
        peer_->written.append(data, count);
        for (size_t i = 0; i < count; ++i) {
            if (data[i] != '\n') {
                pending_ += data[i];
                continue;
            }
            peer_->lines.push_back(pending_);
            // answer runs while the peer's mutex is held, so it must not call the peer's locking
            // methods.
            if (peer_->answer) peer_->input += peer_->answer(pending_);
            pending_.clear();
        }
        return static_cast<long>(count);
    }
    // Makes at most two tries. If nothing is waiting on the first try, it sleeps the full timeout
    // on the injected clock, looks once more, and returns 0 if there is still nothing. When input
    // is empty and stream is set, each try first waits 0.2 s and then refills input with one whole
    // copy of the stream.
    long read(char* data, size_t count, double timeoutSeconds) override {
        for (int attempt = 0; attempt < 2; ++attempt) {
            {
                std::lock_guard<std::mutex> lock(peer_->mutex);
                if (peer_->gone) return -1;
                if (peer_->input.empty() && !peer_->stream.empty()) {
                    clk::Delay(0.2);
                    peer_->input = peer_->stream;
                }
                if (!peer_->input.empty()) {
                    // Hands over what is there, up to count, without waiting for more; for
                    // example, count 4 with 9 bytes waiting returns 4 and leaves 5.
                    size_t n = std::min(count, peer_->input.size());
                    peer_->input.copy(data, n);
                    peer_->input.erase(0, n);
                    return static_cast<long>(n);
                }
            }
            // The timeout wait runs outside the lock, so a feed from another thread can land
            // during it.
            if (attempt == 0) clk::Delay(timeoutSeconds);
        }
        return 0;
    }
    size_t available() override { return peer_->waiting(); }
    // Counts the clear and drops any waiting input; discardInput drops input the same way but
    // counts nothing.
    void deviceClear() override {
        std::lock_guard<std::mutex> lock(peer_->mutex);
        ++peer_->clears;
        peer_->input.clear();
    }
    void sendBreak(double) override {
        std::lock_guard<std::mutex> lock(peer_->mutex);
        ++peer_->breaks;
    }
    // Bit 0x10 is set while any input waits, and the session tests read it as a queued reply.
    int statusByte() override { return peer_->waiting() ? 0x10 : 0; }
    void discardInput() override {
        std::lock_guard<std::mutex> lock(peer_->mutex);
        peer_->input.clear();
    }
    std::string instanceName() const override { return "scripted"; }
    // A refused setting is not recorded, so tests can check that the session kept its previous
    // value.
    bool configureSerial(const visa::SerialSettings& s) override {
        std::lock_guard<std::mutex> lock(peer_->mutex);
        if (peer_->refuseSettings) return false;
        peer_->settings.push_back(s);
        return true;
    }
    bool present() override {
        std::lock_guard<std::mutex> lock(peer_->mutex);
        return peer_->present;
    }

private:
    std::shared_ptr<ScriptedPeer> peer_;
    // The part of a line written so far, kept per transport so that a line split across several
    // writes is joined.
    std::string pending_;
};

// Registers a scripted peer for one resource name for the scope's life.
class ScopedPeer {
public:
    explicit ScopedPeer(std::string resourceName)
        : name_(std::move(resourceName)), peer_(std::make_shared<ScriptedPeer>()) {
        // The factory captures its own copy of the shared pointer, so each transport it makes
        // keeps the peer alive.
        auto peer = peer_;
        visa::registerTransport(name_, [peer] { return std::make_unique<ScriptedTransport>(peer); });
    }
    // Registering an empty factory under the same name ends the registration when the scope ends.
    ~ScopedPeer() { visa::registerTransport(name_, nullptr); }
    // Not copyable: a copy's destructor would clear the same name a second time.
    ScopedPeer(const ScopedPeer&) = delete;
    ScopedPeer& operator=(const ScopedPeer&) = delete;
    ScriptedPeer& operator*() const { return *peer_; }
    ScriptedPeer* operator->() const { return peer_.get(); }

private:
    std::string name_;
    std::shared_ptr<ScriptedPeer> peer_;
};

}  // namespace kdtest
