/*
 * Wraps an AnalyzerModel, built from the scenario and pace, behind one mutex. Every public call
 * takes the lock and forwards to the model, so a call from one link thread runs to completion
 * before another's begins. The model owns all state, including the clock-driven cycles that its
 * input, output and status calls make as they run, so the lock also serializes that cycle making.
 */
#include "sim/analyzer.h"

#include "sim/analyzer_model.h"

namespace sim {

Analyzer::Analyzer(Scenario scenario, Pace pace) : model_(std::make_unique<AnalyzerModel>(std::move(scenario), pace)) {}

// Defined here, where AnalyzerModel is complete, because the unique_ptr's deleter needs the full
// type.
Analyzer::~Analyzer() = default;

void Analyzer::receive(const char* data, size_t count) {
    std::lock_guard lock(mutex_);
    model_->receive(data, count);
}

void Analyzer::deviceClear() {
    std::lock_guard lock(mutex_);
    model_->deviceClear();
}

void Analyzer::serialBreak() {
    std::lock_guard lock(mutex_);
    model_->serialBreak();
}

size_t Analyzer::available() {
    std::lock_guard lock(mutex_);
    return model_->available();
}

size_t Analyzer::read(char* out, size_t max) {
    std::lock_guard lock(mutex_);
    return model_->read(out, max);
}

std::string Analyzer::readAll() {
    std::lock_guard lock(mutex_);
    // Sizes the buffer to what is pending, then trims it to what read returns. Both calls run
    // under one lock, so no other caller can take bytes between them, and any cycles that read's
    // own update makes stay queued.
    std::string out(model_->available(), '\0');
    out.resize(model_->read(out.data(), out.size()));
    return out;
}

int Analyzer::statusByte() {
    std::lock_guard lock(mutex_);
    return model_->statusByte();
}

void Analyzer::discardOutput() {
    std::lock_guard lock(mutex_);
    model_->discardOutput();
}

double Analyzer::secondsUntilOutput() {
    std::lock_guard lock(mutex_);
    return model_->secondsUntilOutput();
}

Analyzer::Link Analyzer::link() {
    std::lock_guard lock(mutex_);
    return model_->link();
}

void Analyzer::setFaults(const Faults& faults) {
    std::lock_guard lock(mutex_);
    model_->setFaults(faults);
}

Faults Analyzer::faults() {
    std::lock_guard lock(mutex_);
    return model_->faults();
}

void Analyzer::vanish(double seconds) {
    std::lock_guard lock(mutex_);
    model_->vanish(seconds);
}

void Analyzer::setLineLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(mutex_);
    model_->setLineLog(std::move(log));
}

std::vector<std::string> Analyzer::receivedLines() {
    std::lock_guard lock(mutex_);
    return model_->receivedLines();
}

int Analyzer::language() {
    std::lock_guard lock(mutex_);
    return model_->language();
}

bool Analyzer::packedFormat() {
    std::lock_guard lock(mutex_);
    return model_->packed();
}

bool Analyzer::continuousOutput() {
    std::lock_guard lock(mutex_);
    return model_->continuous();
}

long Analyzer::cycleRepliesSent() {
    std::lock_guard lock(mutex_);
    return model_->cycleRepliesSent();
}

Scenario Analyzer::scenario() {
    std::lock_guard lock(mutex_);
    return model_->scenario();
}

}  // namespace sim
