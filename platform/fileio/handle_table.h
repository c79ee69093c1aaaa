#pragma once
// The file layer's own bookkeeping, shared by its files: handles for
// descriptors it opened, and the failure LastErrorReason() tells.
#include <string>

#include "platform/fileio/fileio.h"

namespace fileio::detail {

// A handle for an open descriptor, which the handle then owns.
int adoptDescriptor(int fd, const std::string& path, FileType type);
// The descriptor behind a handle, or -1.
int descriptorOf(int handle);
// Records a failure by the system's error number.
void recordFailure(int errnoValue);
// Records the refusal to write to path because it is not a plain file.
void recordNotPlainFile();

// Keeps the failure recorded when the object is made, so that the clean-up
// after a failure cannot replace its reason.
class KeptFailure {
public:
    KeptFailure();
    ~KeptFailure();
    KeptFailure(const KeptFailure&) = delete;
    KeptFailure& operator=(const KeptFailure&) = delete;

private:
    int error_, errno_;
    bool notPlain_;
};

}  // namespace fileio::detail
