#pragma once

#include "sdk/core/KDRDriveControlProtocol.h"
#include "sdk/core/KDRToy.h"

#include <cstdint>
#include <memory>

// The drive control of the version 1 robots (the classic ball robot, TX-4, TROV+ and Ruxel): the
// driving vocabulary over the robot device's roll, heading, raw motor, stabilisation and back LED
// commands. Aiming lights the back LED so that the user can see where the robot's back is.
class KDRDriveControlV1 final : public KDRDriveControlProtocol {
public:
    // The toy owns the control; the control only refers to it.
    static std::shared_ptr<KDRDriveControlV1> initWithToy(const std::shared_ptr<KDRToy>& toy);
    explicit KDRDriveControlV1(std::weak_ptr<KDRToy> toy);

    void aimStart() override;
    // Whatever the robot faces when aiming ends becomes heading 0.
    void aimStop() override;
    void resetHeading() override;
    void rollStartWithHeading(uint16_t heading, uint8_t speed) override;
    void rollReverseStartWithHeading(uint16_t heading, uint8_t speed) override;
    void rollStopWithHeading(uint16_t heading) override;
    void setHeading(uint16_t heading) override;
    // Modes above 4 (the highest the robots know) are sent as 4.
    void setRawMotorsWithLeftMode(uint8_t leftMode, uint8_t leftSpeed, uint8_t rightMode, uint8_t rightSpeed) override;
    void setStabilizationEnabled(bool enabled) override;
    bool isAiming() const override { return aiming_; }

    const std::weak_ptr<KDRToy>& toy() const { return toy_; }

private:
    void setBackLedBrightness(uint8_t brightness) const;
    void roll(uint8_t speed, uint16_t heading, uint8_t state, uint8_t reverseFlag) const;

    const std::weak_ptr<KDRToy> toy_;
    // Driven from the main queue only.
    bool aiming_ = false;
};
