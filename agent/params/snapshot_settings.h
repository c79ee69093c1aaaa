#pragma once
// Checks and estimates of the waveform-snapshot sheet: the buffer limit, the
// trigger window, the transfer time and the sampling frequencies offered.
#include <vector>

#include "agent/params/ring_items.h"

namespace agent {

// Values a snapshot may hold: 4194304 with the large buffer, else 65536.
// The model 2 analyzer has only the large buffer (its switch is hidden).
int snapshotBufferLimit(int analyzerModel, int largeBuffer);

enum class SnapshotWindow { Accepted, ZeroLength, ExceedsBuffer };
// pre and post in 200-ms cycles, frequency in Hz: the values are
// 9.0 x 0.2 x (pre + post) x frequency, cut to an integer.
SnapshotWindow checkSnapshotWindow(int pre, int post, double frequency, int analyzerModel, int largeBuffer);

// Estimated seconds to transfer one snapshot of the given channel count.
double snapshotTransferSeconds(int pre, int post, double frequency, int channels);
// Whether that estimate is shown: 0.6 x (pre + post) x f x n, cut, is not 0.
bool snapshotTransferShown(int pre, int post, double frequency, int channels);

// The sampling frequencies of the ring for the model and the large-buffer
// switch (labels with a decimal comma); the model 2 analyzer's do not depend
// on the switch.
std::vector<RingItem> samplingFrequencyItems(int analyzerModel, int largeBuffer);

}  // namespace agent
