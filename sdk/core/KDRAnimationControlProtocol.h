#pragma once

// The LED-matrix animation control of a toy, as the toy itself sees it: something to prepare
// once the robot is ready. The upload operations belong to the control's own declaration.
class KDRAnimationControlProtocol {
public:
    virtual ~KDRAnimationControlProtocol() = default;

    virtual void initializeOnConnect() = 0;
};
