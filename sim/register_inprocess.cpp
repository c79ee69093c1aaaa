/*
 * Registers a factory under resourceName that opens an in-process transport to the shared
 * analyzer.
 */
#include "sim/inprocess_transport.h"

namespace sim {

void registerInProcess(const std::string& resourceName, std::shared_ptr<Analyzer> analyzer) {
    visa::registerTransport(resourceName, [analyzer] { return makeInProcessTransport(analyzer); });
}

}  // namespace sim
