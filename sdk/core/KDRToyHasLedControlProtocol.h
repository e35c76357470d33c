#pragma once

#include "sdk/core/KDRLedControlProtocol.h"

#include <memory>

// Adopted by the toy classes that have this control. The control exists from the toy's creation
// on, so the getter never answers none.
class KDRToyHasLedControlProtocol {
public:
    virtual ~KDRToyHasLedControlProtocol() = default;

    virtual std::shared_ptr<KDRLedControlProtocol> getLedControl() = 0;
};
