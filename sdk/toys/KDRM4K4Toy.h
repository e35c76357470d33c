#pragma once

#include "sdk/core/KDRToy.h"
#include "sdk/toys/KDRDomeHeadToyTables.h"

// The M4-K4 dome-head robot (toy type 6, "K4-"). It behaves exactly as the M4-P7; callers tell
// the two apart by class to choose per-robot settings such as the LED indices of its lights.
class KDRM4K4Toy : public KDRToy {
public:
    using KDRToy::KDRToy;
    KDR_TOY_MODEL_COMMANDS(KDR_DOME_HEAD_TOY_COMMANDS)

protected:
    void initInternal() override;
};
