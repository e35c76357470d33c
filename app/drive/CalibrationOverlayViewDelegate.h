#pragma once

namespace kuldar {

class CalibrationOverlayView;

// The driving screen, told when the user has finished aiming and when the Kest's LED matrix is
// back to its own picture after aiming.
class CalibrationOverlayViewDelegate {
public:
    virtual ~CalibrationOverlayViewDelegate() = default;
    virtual void calibrationOverlayViewDidEnd(CalibrationOverlayView* overlay) = 0;
    virtual void didResetLedMatrixOnKestRobot() = 0;
};

}  // namespace kuldar
