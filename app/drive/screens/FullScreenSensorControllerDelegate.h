#pragma once

namespace kuldar {

// Told when the user closes the full-screen chart pages.
class FullScreenSensorControllerDelegate {
public:
    virtual ~FullScreenSensorControllerDelegate() = default;
    virtual void fullScreenSensorControllerDidTapDismiss() = 0;
};

}  // namespace kuldar
