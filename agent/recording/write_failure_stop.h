#pragma once
// The end of a recording whose files could not be written: a full or lost
// disk. Nothing restarts it, since every later cycle would fail alike.

namespace agent {

// On the worker, which returns afterwards: stops the recording as the user's
// Stop does (files closed, the analyzer stopped and its session closed); the
// stop's close of the files tells the user which file failed and why.
void endAfterWriteFailure();

}  // namespace agent
