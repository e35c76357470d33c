#pragma once

#include "sdk/core/KDRToy.h"
#include "sdk/toys/KDRDomeHeadToyTables.h"

// The M4-P7 dome-head robot (toy type 10, "P7-"). It behaves exactly as the M4-K4; callers tell
// the two apart by class to choose per-robot settings such as the LED indices of its lights.
class KDRM4P7Toy : public KDRToy {
public:
    using KDRToy::KDRToy;
    KDR_TOY_MODEL_COMMANDS(KDR_DOME_HEAD_TOY_COMMANDS)

protected:
    void initInternal() override;
};
