#pragma once

#include "sdk/core/KDRLedControlProtocol.h"
#include "sdk/core/KDRMultiLedControlProtocol.h"
#include "sdk/core/KDRToy.h"

#include <cstdint>
#include <map>
#include <memory>

// The LED control of the version 2 robots: sets any number of LEDs in one set-all-LEDs command,
// the widest mask the robot knows (32, 16 or 8 bits). It builds the payload itself and sends it
// through the toy, to no particular processor when the toy class offers the command plainly and
// to the primary processor when the class offers it only with a caller's target.
class KDRLedControlV2 final : public KDRLedControlProtocol, public KDRMultiLedControlProtocol {
public:
    // The toy owns the control; the control only refers to it.
    static std::shared_ptr<KDRLedControlV2> initWithToy(const std::shared_ptr<KDRToy>& toy);
    explicit KDRLedControlV2(std::weak_ptr<KDRToy> toy);

    // LED index to brightness. An index selects mask bit (index & 31); one beyond the mask's width
    // selects none and its brightness is not sent. One brightness per selected bit follows the
    // mask, in bit order, as its low 8 bits.
    void setLeds(const std::map<int64_t, int64_t>& leds) override;

    const std::weak_ptr<KDRToy>& toy() const { return toy_; }

private:
    const std::weak_ptr<KDRToy> toy_;
};
