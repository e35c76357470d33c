/*
 * Provides the application's one audio session and its volume changes.
 */
#include "app/platform/AudioSession.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

AudioSession& AudioSession::sharedInstance() {
    static AudioSession session;
    return session;
}

void AudioSession::setOutputVolume(double volume) {
    // NaN becomes 0: clamp would let it through, and as it never equals itself each call would
    // emit a change.
    const double kept = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
    if (kept == outputVolume_) return;
    outputVolume_ = kept;
    emit outputVolumeChanged(kept);
}

}  // namespace kuldar
