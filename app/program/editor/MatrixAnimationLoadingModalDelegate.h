#pragma once

namespace kuldar {

// Would hear that the user cancelled saving animations to the robot. The panel's cancel button
// stays hidden and no screen offers cancelling yet.
class MatrixAnimationLoadingModalDelegate {
public:
    virtual ~MatrixAnimationLoadingModalDelegate() = default;
    virtual void cancelAnimationLoading() = 0;
};

}  // namespace kuldar
