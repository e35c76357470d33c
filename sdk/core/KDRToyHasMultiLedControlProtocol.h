#pragma once

#include "sdk/core/KDRMultiLedControlProtocol.h"

#include <memory>

// Adopted by the toy classes that have this control. The control exists from the toy's creation
// on, so the getter never answers none.
class KDRToyHasMultiLedControlProtocol {
public:
    virtual ~KDRToyHasMultiLedControlProtocol() = default;

    virtual std::shared_ptr<KDRMultiLedControlProtocol> getMultiLedControl() = 0;
};
