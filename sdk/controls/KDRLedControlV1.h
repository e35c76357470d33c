#pragma once

#include "sdk/core/KDRLedControlProtocol.h"
#include "sdk/core/KDRToy.h"

#include <memory>

// The LED control of the version 1 robots. It offers nothing: their main and back LEDs are set
// through the toy's own LED commands. It exists so that every toy answers for an LED control.
class KDRLedControlV1 final : public KDRLedControlProtocol {
public:
    // The toy owns the control; the control only refers to it.
    static std::shared_ptr<KDRLedControlV1> initWithToy(const std::shared_ptr<KDRToy>& toy);
    explicit KDRLedControlV1(std::weak_ptr<KDRToy> toy);

    const std::weak_ptr<KDRToy>& toy() const { return toy_; }

private:
    const std::weak_ptr<KDRToy> toy_;
};
