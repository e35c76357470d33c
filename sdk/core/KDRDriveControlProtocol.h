#pragma once

#include <cstdint>

// The application's driving vocabulary, turned into robot commands by each protocol generation's
// drive control. Nothing answers: the commands go out without waiting for the robot.
class KDRDriveControlProtocol {
public:
    virtual ~KDRDriveControlProtocol() = default;

    virtual void aimStart() = 0;
    virtual void aimStop() = 0;
    virtual void resetHeading() = 0;
    // Headings in degrees, speeds 0 to 255.
    virtual void rollStartWithHeading(uint16_t heading, uint8_t speed) = 0;
    virtual void rollReverseStartWithHeading(uint16_t heading, uint8_t speed) = 0;
    virtual void rollStopWithHeading(uint16_t heading) = 0;
    virtual void setHeading(uint16_t heading) = 0;
    virtual void setRawMotorsWithLeftMode(uint8_t leftMode, uint8_t leftSpeed, uint8_t rightMode,
                                          uint8_t rightSpeed) = 0;
    virtual void setStabilizationEnabled(bool enabled) = 0;
    virtual bool isAiming() const = 0;
};
