#pragma once

namespace kuldar {

// Where the splash's pictures stand at one moment of its loop.
struct SplashFrame {
    double eyeScaleY = 1.0;  // the eye's height, 1 at rest (its width never changes)
    double eyeAlpha = 1.0;
    double faceAlpha = 1.0;
    double logoAlpha = 0.0;
};

// The splash's keyframes over one 3 s cycle that repeats: the eye blinks at the start, then face
// and eye give way to the product logo, which gives way to them again. Each keyframe moves its
// values linearly over its part of the cycle; between keyframes they hold.
class SplashAnimation {
public:
    static constexpr double cycleSeconds = 3.0;

    // The frame `seconds` after the loop started (negative counts as 0).
    static SplashFrame frameAt(double seconds);
};

}  // namespace kuldar
