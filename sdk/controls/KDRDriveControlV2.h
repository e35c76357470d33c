#pragma once

#include "sdk/core/KDRDriveControlProtocol.h"
#include "sdk/core/KDRToy.h"

#include <cstdint>
#include <memory>

// The drive control of the version 2 robots (TX-5D, M4-K4, M4-P7, Zuno, Kest, QVX and Lirk): the
// driving vocabulary over the drive device's commands. Aiming lights the model's own aiming
// indicator through its set-all-LEDs command; the model is told by its advertising name, and a
// model without an indicator only notes that it is aiming.
class KDRDriveControlV2 final : public KDRDriveControlProtocol {
public:
    // The toy owns the control; the control only refers to it.
    static std::shared_ptr<KDRDriveControlV2> initWithToy(const std::shared_ptr<KDRToy>& toy);
    explicit KDRDriveControlV2(std::weak_ptr<KDRToy> toy);

    void aimStart() override;
    // Whatever the robot faces when aiming ends becomes heading 0.
    void aimStop() override;
    void resetHeading() override;
    void rollStartWithHeading(uint16_t heading, uint8_t speed) override;
    void rollReverseStartWithHeading(uint16_t heading, uint8_t speed) override;
    // Both drive at speed 0 towards the heading.
    void rollStopWithHeading(uint16_t heading) override;
    void setHeading(uint16_t heading) override;
    // Modes 1 (forward) and 2 (reverse) are kept; any other mode is sent as 0 (off).
    void setRawMotorsWithLeftMode(uint8_t leftMode, uint8_t leftSpeed, uint8_t rightMode, uint8_t rightSpeed) override;
    void setStabilizationEnabled(bool enabled) override;
    bool isAiming() const override { return aiming_; }

    const std::weak_ptr<KDRToy>& toy() const { return toy_; }

private:
    void showAimIndicator(bool lit) const;

    const std::weak_ptr<KDRToy> toy_;
    // Driven from the main queue only.
    bool aiming_ = false;
};
