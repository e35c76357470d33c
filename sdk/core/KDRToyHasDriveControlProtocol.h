#pragma once

#include "sdk/core/KDRDriveControlProtocol.h"

#include <memory>

// Adopted by the toy classes that have this control. The control exists from the toy's creation
// on, so the getter never answers none.
class KDRToyHasDriveControlProtocol {
public:
    virtual ~KDRToyHasDriveControlProtocol() = default;

    virtual std::shared_ptr<KDRDriveControlProtocol> getDriveControl() = 0;
};
