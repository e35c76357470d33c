#pragma once

#include <cstdint>

namespace kuldar {

// Hears the saving of LED-matrix animations to the robot: how many frames, each frame saved
// (from index 0), and the end. The editor screen forwards the robot manager's reports here.
class MatrixAnimationLoadingDelegate {
public:
    virtual ~MatrixAnimationLoadingDelegate() = default;
    virtual void matrixAnimationLoadingDidStartWithFramesCount(std::uint64_t framesCount) = 0;
    virtual void matrixAnimationLoadedFrameWithIndex(std::uint64_t frameIndex) = 0;
    virtual void matrixAnimationLoadingSuccess() = 0;
    virtual void matrixAnimationLoadingFailure() = 0;
};

}  // namespace kuldar
