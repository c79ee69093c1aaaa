#pragma once
// Registers the callbacks of the event settings, the storage planning and the
// ranges panel under the names the resource tables give.
namespace agent {

void registerSetupCallbacks();

}  // namespace agent
