#include "app/shell/startup/SplashAnimation.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// Start and duration of each keyframe, as fractions of the cycle.
constexpr double blinkStart = 0.0;
constexpr double blinkDuration = 0.003;
constexpr double openStart = 0.003;
constexpr double openDuration = 0.003;
constexpr double toLogoStart = 0.11;
constexpr double toLogoDuration = 0.15;
constexpr double toFaceStart = 0.76;
constexpr double toFaceDuration = 0.15;
constexpr double blinkScale = 0.1;

// How far a keyframe has come at `fraction` of the cycle: 0 before it, 1 after it.
double progress(double fraction, double start, double duration) {
    return std::clamp((fraction - start) / duration, 0.0, 1.0);
}

}  // namespace

SplashFrame SplashAnimation::frameAt(double seconds) {
    const double fraction = std::fmod(std::max(seconds, 0.0), cycleSeconds) / cycleSeconds;
    SplashFrame frame;
    const double closing = progress(fraction, blinkStart, blinkDuration);
    const double opening = progress(fraction, openStart, openDuration);
    frame.eyeScaleY = 1.0 - (1.0 - blinkScale) * (closing - opening);
    const double toLogo = progress(fraction, toLogoStart, toLogoDuration);
    const double toFace = progress(fraction, toFaceStart, toFaceDuration);
    frame.logoAlpha = toLogo - toFace;
    frame.faceAlpha = 1.0 - frame.logoAlpha;
    frame.eyeAlpha = frame.faceAlpha;
    return frame;
}

}  // namespace kuldar
