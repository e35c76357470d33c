#pragma once

#include "sdk/core/KDRToy.h"
#include "sdk/toys/KDRVersion1ToyCommands.h"
#include "sdk/toys/KDRVersion1ToyControls.h"
#include "sdk/toys/core/KDRToyModel.h"

// The classic ball robot (toy type 7), reached over classic Bluetooth. It answers no SKU query and
// has no factory configuration block.
class KDRKuldarToy : public KDRToy,
                     public KDRToyHasLedControlProtocol,
                     public KDRToyHasDriveControlProtocol,
                     public KDRToyHasSensorControlProtocol {
public:
    using KDRToy::KDRToy;
    KDR_TOY_MODEL_COMMANDS(KDR_KULDAR_TOY_COMMANDS)
    KDR_VERSION1_TOY_CONTROLS()

protected:
    void initInternal() override;
};
