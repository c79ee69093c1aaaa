#pragma once
// The analyzer simulator as a VISA transport inside the same process. It waits
// on the injectable clock, so tests in virtual time cost no real time.
#include <memory>
#include <string>

#include "platform/visa/transport.h"
#include "sim/analyzer.h"

namespace sim {

std::unique_ptr<visa::Transport> makeInProcessTransport(std::shared_ptr<Analyzer> analyzer);

// Registers the analyzer for one resource name ("GPIB::7", "ASRL3::INSTR"):
// every session opened on it talks to this analyzer.
void registerInProcess(const std::string& resourceName, std::shared_ptr<Analyzer> analyzer);

}  // namespace sim
