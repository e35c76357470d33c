#pragma once

#include "sdk/core/KDRAnimationControlProtocol.h"

#include <memory>

// Adopted by the toy classes whose robot has an LED matrix. The control exists from the toy's
// creation on, so the getter never answers none.
class KDRToyHasAnimationControlProtocol {
public:
    virtual ~KDRToyHasAnimationControlProtocol() = default;

    virtual std::shared_ptr<KDRAnimationControlProtocol> getAnimationControl() = 0;
};
