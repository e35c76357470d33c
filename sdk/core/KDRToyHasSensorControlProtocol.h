#pragma once

#include "sdk/core/KDRSensorControlProtocol.h"

#include <memory>

// Adopted by the toy classes that have this control. The control exists from the toy's creation
// on, so the getter never answers none.
class KDRToyHasSensorControlProtocol {
public:
    virtual ~KDRToyHasSensorControlProtocol() = default;

    virtual std::shared_ptr<KDRSensorControlProtocol> getSensorControl() = 0;
};
