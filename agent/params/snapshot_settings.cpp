/*
 * Works out the snapshot buffer limit, checks a trigger window against it, estimates the transfer
 * time and picks the ring's sampling frequencies from the model and the large-buffer switch.
 */
#include "agent/params/snapshot_settings.h"

#include <cmath>

#include "agent/params/range_lists.h"

namespace agent {

int snapshotBufferLimit(int analyzerModel, int largeBuffer) {
    return analyzerModel == 2 || largeBuffer ? 4194304 : 65536;
}

SnapshotWindow checkSnapshotWindow(int pre, int post, double frequency, int analyzerModel, int largeBuffer) {
    if (pre == 0 && post == 0) return SnapshotWindow::ZeroLength;
    // Compared before the cut, so an absurd window cannot overflow the count.
    const double values = std::trunc(9.0 * 0.2 * (static_cast<double>(pre) + post) * frequency);
    // The negated test also refuses a count that is not a number; e.g. pre 5 and post 5 at 3524 Hz
    // give trunc(1.8 x 10 x 3524) = 63432, under 65536, so the window is accepted without the
    // large buffer.
    if (!(values <= snapshotBufferLimit(analyzerModel, largeBuffer))) return SnapshotWindow::ExceedsBuffer;
    return SnapshotWindow::Accepted;
}

double snapshotTransferSeconds(int pre, int post, double frequency, int channels) {
    // E.g. 10 cycles at 498.4 Hz on 4 channels: 80 x 10 x 498.4 x 4 / 115200 + 3 ≈ 16.8 s.
    return 40.0 * 2 * (static_cast<double>(pre) + post) * frequency * channels / 115200.0 + 3.0;
}

bool snapshotTransferShown(int pre, int post, double frequency, int channels) {
    return std::trunc(0.6 * (static_cast<double>(pre) + post) * frequency * channels) != 0;
}

std::vector<RingItem> samplingFrequencyItems(int analyzerModel, int largeBuffer) {
    if (analyzerModel == 2) return model2SamplingFrequencyItems();
    if (!largeBuffer) return {{"836,3", 836.3f}, {"694,9", 694.9f}, {"498,4", 498.4f}};
    return {{"49340", 49340.0f}, {"24670", 24670.0f}, {"12330", 12330.0f}, {"7048", 7048.0f}, {"3524", 3524.0f}};
}

}  // namespace agent
